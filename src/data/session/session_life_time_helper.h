#pragma once

#include "data/keycloak/keycloak_session.h"

#include <QDateTime>

namespace corvane {

// Lifetime facts of a token pair, read from the tokens' claims at construction. `now` is a
// parameter so the rules can be checked at any moment. Construction throws FormatError when a token
// or one of the claims "exp" (both tokens) and "iat" (access token) cannot be read.
class SessionLifeTimeHelper
{
public:
    explicit SessionLifeTimeHelper(const KeycloakSession &session, QDateTime now = QDateTime::currentDateTimeUtc());

    QDateTime refreshTokenExpireDate() const { return m_refreshExpires; }
    bool canRefresh() const { return m_refreshExpires > m_now; }
    // The access token's whole lifetime, issue to expiry, in milliseconds.
    qint64 tokenExpirationTimeMs() const { return accessTokenLifeTimeMs() + remainingAccessTokenTimeMs(); }
    // Due once less than 30 % of the access token's lifetime is left (whole seconds on both sides).
    bool shouldRefresh() const;

private:
    qint64 accessTokenLifeTimeMs() const { return m_accessIssued.msecsTo(m_now); }
    qint64 remainingAccessTokenTimeMs() const { return m_now.msecsTo(m_accessExpires); }

    QDateTime m_now;
    QDateTime m_refreshExpires;
    QDateTime m_accessIssued;
    QDateTime m_accessExpires;
};

} // namespace corvane
