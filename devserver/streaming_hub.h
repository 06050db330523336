#pragma once

#include "token_service.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocket>

#include <optional>

namespace corvane::devserver {

struct DevRequest;
struct ServerContext;

// What the server says about a device's connection.
struct DeviceStatus
{
    QString ip;
    std::optional<qint64> locationId;
    bool isSecure = false;
};

// The streaming endpoint "/websocket?auth=KEY": control commands ("ping" → "pong", "auth" re-keys
// the connection), and the device status pushed on "devices.deviceStatus" once after connecting and
// on every change. Each connection is recorded as a session of its device with the verdict of its
// status; a status change closes that session and opens the next one.
class StreamingHub : public QObject
{
    Q_OBJECT
public:
    explicit StreamingHub(ServerContext &context, QObject *parent = nullptr);
    ~StreamingHub() override;

    bool acceptsKey(const DevRequest &request) const;
    void adopt(std::unique_ptr<QWebSocket> socket);

    // Sets the device's status (replacing what the server sees) and pushes it to its connections.
    int pushStatus(qint64 deviceId, const DeviceStatus &status);
    int closeAll();
    int connectionCount() const { return int(m_connections.size()); }

private:
    struct Connection
    {
        QPointer<QWebSocket> socket;
        TokenClaims claims;
        std::optional<qint64> deviceId;
        qint64 deviceSessionId = 0;
        std::optional<qint64> sessionId; // the open session recorded for this connection
        DeviceStatus status;
    };

    void bind(Connection &connection);
    void onText(QWebSocket *socket, const QString &text);
    void onClosed(QWebSocket *socket);
    void startSession(Connection &connection, const DeviceStatus &status);
    void sendStatus(const Connection &connection);
    static void send(QWebSocket *socket, const QJsonObject &frame);
    static void send(QWebSocket *socket, const QByteArray &frame);
    Connection *find(QWebSocket *socket);

    ServerContext &m_context;
    QList<Connection> m_connections;
    QHash<qint64, DeviceStatus> m_overrides;
};

} // namespace corvane::devserver
