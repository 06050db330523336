#include "request_log.h"

#include "dev_request.h"
#include "http_reply.h"

#include <QDateTime>

namespace corvane::devserver {

namespace {
constexpr int maxEntries = 5000;
}

void RequestLog::append(QJsonObject entry)
{
    entry.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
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
    for (auto it = reply.note.begin(); it != reply.note.end(); ++it)
        entry.insert(it.key(), it.value());
    append(entry);
}

void RequestLog::recordUpgrade(const DevRequest &request, bool accepted)
{
    append(QJsonObject{{"method", QString::fromLatin1(request.method)},
                       {"path", request.path},
                       {"status", accepted ? 101 : 401},
                       {"hasAuth", request.query.hasQueryItem(QStringLiteral("auth"))}});
}

} // namespace corvane::devserver
