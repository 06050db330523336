#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace corvane {

// Reads the claims of a JWT without verifying its signature: the client only needs the times, and
// the server checks the token itself. Throws FormatError("Invalid token") when the text is not three
// dot-separated parts and FormatError("Invalid payload") when the middle part is not base64url
// (padded or not) of a UTF-8 JSON object.
QJsonObject decodeTokenPayload(const QString &token);

// A claim holding seconds since the Unix epoch, as a UTC point in time. Throws FormatError when the
// claim is missing or not a number.
QDateTime tokenTimeClaim(const QJsonObject &payload, const QString &claim);

} // namespace corvane
