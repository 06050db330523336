/*
 * Stores one claimed page count and writes it into the next answer that passes through applyTo.
 * Without a stored claim the answer's bytes go through untouched; with one, they are parsed,
 * changed and encoded again.
 */
#include "page_count_claim.h"

#include "input_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvane::devserver {

namespace {

// Walks arrays and objects to any depth and returns a changed copy. A totalPages member is
// replaced whatever its type and is not searched further.
QJsonValue withTotalPages(const QJsonValue &value, qint64 totalPages)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = withTotalPages(array.at(i), totalPages);
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() =
            it.key() == QLatin1String("totalPages") ? QJsonValue(totalPages) : withTotalPages(it.value(), totalPages);
    return object;
}

} // namespace

HttpReply PageCountClaim::claim(const QJsonObject &body)
{
    const qint64 totalPages = InputReader(body, QStringLiteral("body")).integer(QStringLiteral("totalPages"));
    // Zero is allowed. A second claim made before an answer goes out replaces the first.
    if (totalPages < 0)
        throw BadInput("body.totalPages must not be negative");
    m_totalPages = totalPages;
    return HttpReply::json(QJsonObject{});
}

QByteArray PageCountClaim::applyTo(const QByteArray &answer)
{
    if (!m_totalPages)
        return answer;
    // The exchange empties the claim as it reads it, so the following answer is unchanged.
    const qint64 totalPages = *std::exchange(m_totalPages, std::nullopt);
    const QJsonValue claimed = withTotalPages(QJsonDocument::fromJson(answer).object(), totalPages);
    return QJsonDocument(claimed.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace corvane::devserver
