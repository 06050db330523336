/*
 * Builds pairs of signed access and refresh tokens and turns a presented token back into typed
 * claims. Both public checks go through verify, which tests signature, kind, user id and expiry in
 * that order. Times are in whole seconds, and a generation number carried in the token lets
 * expireAll outdate earlier tokens without keeping a list of them.
 */
#include "token_service.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>

namespace corvane::devserver {

namespace {

// These values are written to "typ" and compared by verify, which keeps a refresh token from
// passing as an access token.
const QString accessType = QStringLiteral("Bearer");
const QString refreshType = QStringLiteral("Refresh");

} // namespace

TokenService::TokenService(JwtCodec codec, qint64 accessLifetime, qint64 refreshLifetime)
    : m_codec(std::move(codec))
    , m_accessLifetime(accessLifetime)
    , m_refreshLifetime(refreshLifetime)
{
}

TokenPair TokenService::issue(qint64 userId, const QString &email, const QString &sessionId) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Both tokens of the pair share this session id, whereas "jti" is drawn anew for each of them.
    const QString sid = sessionId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : sessionId;
    auto claims = [&](const QString &type, qint64 lifetime) {
        return QJsonObject{{"iss", m_issuer}, {"sub", QString::number(userId)},
                           {"typ", type},     {"azp", "orlenta-group-mobile"},
                           {"sid", sid},      {"jti", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {"email", email},  {"gen", m_generation},
                           {"iat", now},      {"exp", now + lifetime}};
    };
    TokenPair pair;
    pair.access = m_codec.sign(claims(accessType, m_accessLifetime));
    pair.refresh = m_codec.sign(claims(refreshType, m_refreshLifetime));
    pair.accessLifetime = m_accessLifetime;
    pair.refreshLifetime = m_refreshLifetime;
    return pair;
}

std::optional<TokenClaims> TokenService::verify(const QByteArray &token, const QString &type, bool allowExpired) const
{
    // A token the codec rejects and one of the wrong kind give the same empty result; allowExpired
    // excuses neither.
    const auto claims = m_codec.verify(token);
    if (!claims || claims->value("typ").toString() != type)
        return std::nullopt;
    TokenClaims c;
    bool ok = false;
    c.userId = claims->value("sub").toString().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    c.email = claims->value("email").toString();
    c.sessionId = claims->value("sid").toString();
    c.issuedAt = claims->value("iat").toInteger();
    c.expiresAt = claims->value("exp").toInteger();
    // The last second is exclusive: a token issued at 1000 for 300 seconds has "exp" 1300 and is
    // expired at 1300. A token without "gen" reads as -1, which never matches because the
    // generation starts at 0 and only grows.
    const bool expired =
        c.expiresAt <= QDateTime::currentSecsSinceEpoch() || claims->value("gen").toInteger(-1) != m_generation;
    if (expired && !allowExpired)
        return std::nullopt;
    return c;
}

std::optional<TokenClaims> TokenService::verifyAccess(const QByteArray &token, bool allowExpired) const
{
    return verify(token, accessType, allowExpired);
}

std::optional<TokenClaims> TokenService::verifyRefresh(const QByteArray &token) const
{
    return verify(token, refreshType, false);
}

void TokenService::setLifetimes(std::optional<qint64> access, std::optional<qint64> refresh)
{
    // An empty argument leaves that lifetime as it is. Tokens already issued keep the "exp" they
    // were signed with.
    if (access)
        m_accessLifetime = *access;
    if (refresh)
        m_refreshLifetime = *refresh;
}

} // namespace corvane::devserver
