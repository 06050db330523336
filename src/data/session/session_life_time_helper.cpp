/*
 * Judges a token pair against one fixed moment, so answers from the same object agree however much
 * time passes between them.
 */
#include "data/session/session_life_time_helper.h"

#include "data/session/token_payload.h"

namespace corvane {

SessionLifeTimeHelper::SessionLifeTimeHelper(const KeycloakSession &session, QDateTime now)
    : m_now(std::move(now))
    , m_refreshToken(session.refreshToken)
{
    // One decoding serves both claims; the refresh token is only stored here and decoded when
    // asked about.
    const QJsonObject access = decodeTokenPayload(session.accessToken);
    m_accessExpires = tokenTimeClaim(access, QStringLiteral("exp"));
    m_accessIssued = tokenTimeClaim(access, QStringLiteral("iat"));
}

QDateTime SessionLifeTimeHelper::refreshTokenExpireDate() const
{
    return tokenTimeClaim(decodeTokenPayload(m_refreshToken), QStringLiteral("exp"));
}

bool SessionLifeTimeHelper::shouldRefresh() const
{
    // Whole seconds, truncated toward zero, compared as real numbers.
    const qint64 lifetime = tokenExpirationTimeMs() / 1000;
    const qint64 remaining = remainingAccessTokenTimeMs() / 1000;
    // With a lifetime of 300 s the threshold is 90 s: 90 s left is not yet due, 89 s is. An
    // expired token has a negative remainder and is due as well.
    return 0.3 * double(lifetime) > double(remaining);
}

} // namespace corvane
