/*
 * Keeps a bounded list of request summaries in arrival order. Ordinary requests and connection
 * upgrades are turned into JSON entries, and both go through append, which stamps the time and
 * enforces the limit. Secrets in nested values are masked by a separate recursive copy.
 */
#include "request_log.h"

#include "dev_request.h"
#include "http_reply.h"

#include <QDateTime>
#include <QStringList>

namespace corvane::devserver {

namespace {

constexpr int maxEntries = 5000;

bool isSecretKey(const QString &key)
{
    // Matching is by substring and ignores case, so "refreshToken" is hidden, and so is a harmless
    // name such as "author". A new secret field needs a name containing one of these words.
    static const QStringList words = {QStringLiteral("access"), QStringLiteral("refresh"), QStringLiteral("auth"),
                                      QStringLiteral("token"),  QStringLiteral("secret"),  QStringLiteral("password"),
                                      QStringLiteral("key")};
    for (const QString &word : words) {
        if (key.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QJsonValue RequestLog::withoutSecrets(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray list;
        for (const QJsonValue &item : value.toArray())
            list.append(withoutSecrets(item));
        return list;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    // A matching key hides its whole value, even an object or array; other values are searched
    // further.
    for (auto it = object.begin(); it != object.end(); ++it)
        *it = isSecretKey(it.key()) ? QJsonValue(QLatin1String(hidden)) : withoutSecrets(*it);
    return object;
}

void RequestLog::append(QJsonObject entry)
{
    entry.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // The oldest entry goes before the new one is added, so the list never exceeds maxEntries.
    if (m_entries.size() >= maxEntries)
        m_entries.removeFirst();
    m_entries.append(entry);
}

void RequestLog::record(const DevRequest &request, const HttpReply &reply)
{
    QJsonObject entry{{"method", QString::fromLatin1(request.method)},
                      {"path", request.path},
                      {"status", reply.status},
                      {"bodySize", request.body.size()}};
    // Notes are inserted after the basic facts, so a note named "status" would replace the reply's
    // status. The time is set later, in append, and cannot be overridden this way.
    for (auto it = reply.note.begin(); it != reply.note.end(); ++it)
        entry.insert(it.key(), it.value());
    append(entry);
}

void RequestLog::recordUpgrade(const DevRequest &request, bool accepted)
{
    // Only the presence of the auth parameter is logged, not its value. Status 101 stands for an
    // accepted protocol switch.
    append(QJsonObject{{"method", QString::fromLatin1(request.method)},
                       {"path", request.path},
                       {"status", accepted ? 101 : 401},
                       {"hasAuth", request.query.hasQueryItem(QStringLiteral("auth"))}});
}

} // namespace corvane::devserver
