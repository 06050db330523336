#pragma once

#include "jwt_codec.h"

#include <QString>

#include <optional>

namespace corvane::devserver {

struct TokenPair
{
    QByteArray access;
    QByteArray refresh;
    qint64 accessLifetime = 0;
    qint64 refreshLifetime = 0;
};

struct TokenClaims
{
    qint64 userId = 0;
    QString email;
    QString sessionId; // stays the same across refreshes of one sign-in
    qint64 issuedAt = 0;
    qint64 expiresAt = 0;
};

// Issues and checks the identity provider's access/refresh JWTs.
class TokenService
{
public:
    TokenService(JwtCodec codec, qint64 accessLifetime, qint64 refreshLifetime);

    void setIssuer(const QString &issuer) { m_issuer = issuer; }
    // An empty session id starts a new sign-in session.
    TokenPair issue(qint64 userId, const QString &email, const QString &sessionId = {}) const;
    // A token of the right kind, signed here and still valid. `allowExpired` accepts a token past
    // its "exp" (used only to close a session, which must stay possible with a stale key).
    std::optional<TokenClaims> verifyAccess(const QByteArray &token, bool allowExpired = false) const;
    std::optional<TokenClaims> verifyRefresh(const QByteArray &token) const;

    void setLifetimes(std::optional<qint64> access, std::optional<qint64> refresh);
    qint64 accessLifetime() const { return m_accessLifetime; }
    qint64 refreshLifetime() const { return m_refreshLifetime; }
    // Every token issued so far counts as expired from now on.
    void expireAll() { ++m_generation; }

    const JwtCodec &codec() const { return m_codec; }

private:
    std::optional<TokenClaims> verify(const QByteArray &token, const QString &type, bool allowExpired) const;

    JwtCodec m_codec;
    QString m_issuer;
    qint64 m_accessLifetime;
    qint64 m_refreshLifetime;
    qint64 m_generation = 0;
};

} // namespace corvane::devserver
