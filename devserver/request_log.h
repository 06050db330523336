#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace corvane::devserver {

struct DevRequest;
struct HttpReply;

// The requests received, for assertions in tests. Bodies are not kept: they carry tokens. Endpoint
// calls add their decoded "input" to the reply's note, passed through `withoutSecrets` first.
class RequestLog
{
public:
    static constexpr const char *hidden = "(hidden)";

    // The value with every member that may hold a token or secret (at any depth) replaced by
    // `hidden`, so tests still see that it was sent.
    static QJsonValue withoutSecrets(const QJsonValue &value);

    void record(const DevRequest &request, const HttpReply &reply);
    void recordUpgrade(const DevRequest &request, bool accepted);
    QJsonArray entries() const { return m_entries; }
    void clear() { m_entries = {}; }

private:
    void append(QJsonObject entry);

    QJsonArray m_entries;
};

} // namespace corvane::devserver
