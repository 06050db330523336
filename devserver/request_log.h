#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace corvane::devserver {

struct DevRequest;
struct HttpReply;

// The requests received, for assertions in tests. Bodies are not kept: they carry tokens.
class RequestLog
{
public:
    void record(const DevRequest &request, const HttpReply &reply);
    void recordUpgrade(const DevRequest &request, bool accepted);
    QJsonArray entries() const { return m_entries; }
    void clear() { m_entries = {}; }

private:
    void append(QJsonObject entry);

    QJsonArray m_entries;
};

} // namespace corvane::devserver
