#pragma once

#include "http_reply.h"

#include <QHash>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace corvane::devserver {

struct DevRequest;
class JwtCodec;
class UserStore;

// Google's sign-in for desktop applications, on Google's own paths: the account chooser at
// GET "/o/oauth2/v2/auth" (PKCE S256, state, loopback redirect) and the code exchange at
// POST "/token". Its access tokens are single use (the identity provider consumes them) and live
// five minutes.
class GoogleStandIn
{
public:
    GoogleStandIn(const UserStore &users, const JwtCodec &codec, QString clientId);

    HttpReply authorize(const DevRequest &request);
    HttpReply token(const DevRequest &request);

    // The e-mail of the account a valid Google access token belongs to; the token is used up.
    std::optional<QString> consumeAccessToken(const QString &token);
    // For tests that need a Google token without a browser.
    QString issueAccessToken(const QString &email);

    static constexpr qint64 codeLifetime = 120;
    static constexpr qint64 tokenLifetime = 300;

private:
    struct Code
    {
        QString email;
        QString redirectUri;
        QString challenge;
        qint64 expiresAt = 0;
    };
    struct Token
    {
        QString email;
        qint64 expiresAt = 0;
    };

    HttpReply chooser(const QUrlQuery &query) const;
    static bool isLoopbackRedirect(const QString &uri);
    void dropExpired();

    const UserStore &m_users;
    const JwtCodec &m_codec;
    QString m_clientId;
    QHash<QString, Code> m_codes;
    QHash<QString, Token> m_tokens;
};

} // namespace corvane::devserver
