#pragma once

#include "http_reply.h"

#include <QByteArray>
#include <QSet>
#include <QString>

namespace corvane::devserver {

struct DevRequest;
class GoogleStandIn;
struct ServerContext;

// The realm's token endpoint: the token exchange of a Google access token and the refresh grant,
// for the confidential client "orlenta-group-mobile".
class IdentityProvider
{
public:
    static constexpr const char *tokenPath = "/auth/realms/orlenta-group/protocol/openid-connect/token";
    static constexpr const char *clientId = "orlenta-group-mobile";

    IdentityProvider(ServerContext &context, GoogleStandIn &google, QString clientSecret,
                     bool refuseReusedRefreshTokens = false);

    HttpReply token(const DevRequest &request);
    // The token answer for a user, as the endpoint gives it.
    HttpReply tokensFor(qint64 userId, const QString &email, const QString &sessionId = {}) const;

private:
    ServerContext &m_context;
    GoogleStandIn &m_google;
    QString m_clientSecret;
    bool m_refuseReused;
    // Digests of the refresh tokens already redeemed (only with m_refuseReused).
    QSet<QByteArray> m_spent;
};

} // namespace corvane::devserver
