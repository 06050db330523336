#pragma once

#include "data/keycloak/keycloak_session.h"

#include <QDateTime>

namespace corvane {

// Lifetime facts of a token pair, read from the tokens' claims. `now` is a parameter so the rules can
// be checked at any moment. The access token is read at construction, which throws FormatError when
// it or its claims "exp" and "iat" cannot be read. The refresh token is read only by the questions
// about it (canRefresh, refreshTokenExpireDate), which throw FormatError for one without a readable
// "exp": a fresh access token needs no refresh, whatever the refresh token looks like.
class SessionLifeTimeHelper
{
public:
    explicit SessionLifeTimeHelper(const KeycloakSession &session, QDateTime now = QDateTime::currentDateTimeUtc());

    QDateTime refreshTokenExpireDate() const;
    bool canRefresh() const { return refreshTokenExpireDate() > m_now; }
    // The access token's whole lifetime, issue to expiry, in milliseconds.
    qint64 tokenExpirationTimeMs() const { return accessTokenLifeTimeMs() + remainingAccessTokenTimeMs(); }
    // Due once less than 30 % of the access token's lifetime is left (whole seconds on both sides).
    bool shouldRefresh() const;

private:
    qint64 accessTokenLifeTimeMs() const { return m_accessIssued.msecsTo(m_now); }
    qint64 remainingAccessTokenTimeMs() const { return m_now.msecsTo(m_accessExpires); }

    QDateTime m_now;
    QString m_refreshToken;
    QDateTime m_accessIssued;
    QDateTime m_accessExpires;
};

} // namespace corvane
