#pragma once

#include <QJsonObject>
#include <QString>

namespace corvane {

// The identity provider's access/refresh token pair. Its JSON form has exactly the keys
// "access_token" and "refresh_token".
struct KeycloakSession
{
    QString accessToken;
    QString refreshToken;

    bool operator==(const KeycloakSession &) const = default;

    QJsonObject toJson() const;
    // Reads the two tokens and ignores every other key. Throws FormatError when either is not text.
    static KeycloakSession fromJson(const QJsonObject &json);
};

} // namespace corvane
