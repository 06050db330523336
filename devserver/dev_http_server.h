#pragma once

#include "http_reply.h"
#include "request_log.h"

#include <QAbstractHttpServer>

#include <functional>
#include <vector>

namespace corvane::devserver {

struct DevRequest;

// The one loopback port: routes each request by path to the party that plays it, keeps the
// request log and hands WebSocket upgrades on "/websocket" to whoever accepts their key.
class DevHttpServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const DevRequest &)>;
    using UpgradeCheck = std::function<bool(const DevRequest &)>;

    static constexpr qint64 maxBodySize = 1024 * 1024;

    explicit DevHttpServer(QObject *parent = nullptr);

    // Paths equal to `path`, or below it when `prefix` is set.
    void route(const QString &path, bool prefix, Handler handler);
    void setFallback(Handler handler) { m_fallback = std::move(handler); }
    void setWebSocketCheck(UpgradeCheck check) { m_upgradeCheck = std::move(check); }

    RequestLog &log() { return m_log; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpReply dispatch(const DevRequest &request) const;
    static void write(const QHttpServerRequest &request, QTcpSocket *socket, const HttpReply &reply);

    struct Route
    {
        QString path;
        bool prefix;
        Handler handler;
    };
    std::vector<Route> m_routes;
    Handler m_fallback;
    UpgradeCheck m_upgradeCheck;
    RequestLog m_log;
};

} // namespace corvane::devserver
