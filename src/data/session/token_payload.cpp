/*
 * Turns a JWT's text into its claims object and reads single time claims from it, throwing
 * FormatError rather than returning a partial or default result.
 */
#include "data/session/token_payload.h"

#include "core/errors/format_error.h"

#include <QJsonDocument>

namespace corvane {

QJsonObject decodeTokenPayload(const QString &token)
{
    // Empty parts are kept, so "a..c" still counts as three; its empty middle decodes without
    // error and is caught by the isEmpty check below.
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        throw FormatError(QStringLiteral("Invalid token"));
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || parts[1].isEmpty())
        throw FormatError(QStringLiteral("Invalid payload"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw FormatError(QStringLiteral("Invalid payload"));
    return doc.object();
}

QDateTime tokenTimeClaim(const QJsonObject &payload, const QString &claim)
{
    const QJsonValue value = payload.value(claim);
    if (!value.isDouble())
        throw FormatError(QStringLiteral("token claim \"%1\" is missing or not a number").arg(claim));
    // Fractions of a second are cut: 1700000000.9 gives 1700000000.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(value.toDouble()), Qt::UTC);
}

} // namespace corvane
