/*
 * Converts the token pair to and from JSON with the same two keys, so what toJson() writes reads
 * back as an equal pair.
 */
#include "data/keycloak/keycloak_session.h"

#include "core/errors/format_error.h"

namespace corvane {

QJsonObject KeycloakSession::toJson() const
{
    return QJsonObject{{QStringLiteral("access_token"), accessToken}, {QStringLiteral("refresh_token"), refreshToken}};
}

KeycloakSession KeycloakSession::fromJson(const QJsonObject &json)
{
    const QJsonValue access = json.value(QStringLiteral("access_token"));
    const QJsonValue refresh = json.value(QStringLiteral("refresh_token"));
    // A missing key gives an undefined value, which is not a string, so absent, null and numeric
    // tokens are all rejected.
    if (!access.isString() || !refresh.isString())
        throw FormatError(QStringLiteral("token answer without \"access_token\" and \"refresh_token\" texts"));
    return KeycloakSession{access.toString(), refresh.toString()};
}

} // namespace corvane
