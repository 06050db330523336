/*
 * Parses JSON text whose top level may be any value, choosing between a direct parse and one
 * inside an added pair of brackets.
 */
#include "protocol/envelope.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace corvane::protocol {

QJsonValue parseJson(const QByteArray &text)
{
    // QJsonDocument only takes objects and arrays at the top; wrapping lets bare values through.
    QJsonParseError error{};
    const QByteArray trimmed = text.trimmed();
    if (trimmed.startsWith('{') || trimmed.startsWith('[')) {
        const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &error);
        if (error.error != QJsonParseError::NoError)
            throw FormatError(
                QStringLiteral("Malformed JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }
    const QJsonDocument doc = QJsonDocument::fromJson("[" + trimmed + "]", &error);
    // The size check refuses what the brackets would turn into valid JSON: empty text becomes []
    // with no element, and 1,2 becomes [1,2] with two.
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        throw FormatError(QStringLiteral("Malformed JSON: %1").arg(error.errorString()));
    return doc.array().at(0);
}

} // namespace corvane::protocol
