#pragma once

#include "http_reply.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::devserver {

// Answers scripted by tests: the next call of an endpoint gets the queued status and body.
class FailurePlan
{
public:
    void add(const QString &endpoint, HttpReply reply) { m_queued[endpoint].append(std::move(reply)); }
    std::optional<HttpReply> take(const QString &endpoint)
    {
        auto it = m_queued.find(endpoint);
        if (it == m_queued.end() || it->isEmpty())
            return std::nullopt;
        HttpReply reply = it->takeFirst();
        if (it->isEmpty())
            m_queued.erase(it);
        return reply;
    }
    void clear() { m_queued.clear(); }

private:
    QHash<QString, QList<HttpReply>> m_queued;
};

} // namespace corvane::devserver
