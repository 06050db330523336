/*
 * Holds the open websocket connections of the status stream and records a session in the device
 * store for those whose key belongs to an open device login. A socket enters through adopt, which
 * checks its key and lets bind look up the device; startSession then records the session and
 * sendStatus sends the status kept in the connection. Client frames arrive in onText, and onClosed
 * ends the recorded session and drops the entry. A status set through pushStatus stays in
 * m_overrides, so later connections of that device start with it as well.
 */
#include "streaming_hub.h"

#include "dev_database.h"
#include "dev_request.h"
#include "endpoint_error.h"
#include "server_context.h"

#include "protocol/envelope.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QUrlQuery>

namespace corvane::devserver {

namespace {

// {"endpoint": "devices.deviceStatus", "object": <class-name envelope>}
template<class T> QByteArray pushFrame(const T &entity)
{
    protocol::JsonWriter out;
    out.beginObject();
    out.key(QLatin1String("endpoint"));
    out.writeString(u"devices.deviceStatus");
    out.key(QLatin1String("object"));
    protocol::encodeEnvelope(out, entity);
    out.endObject();
    return out.take();
}

} // namespace

StreamingHub::StreamingHub(ServerContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

StreamingHub::~StreamingHub()
{
    // Disconnecting comes before the abort because an abort can emit disconnected, and onClosed
    // would then remove entries from the list this loop walks. The sockets themselves are children
    // of the hub and are deleted with it.
    for (Connection &c : m_connections) {
        if (c.sessionId)
            m_context.devices.closeSession(*c.sessionId);
        if (c.socket) {
            c.socket->disconnect(this);
            c.socket->abort();
        }
    }
}

bool StreamingHub::acceptsKey(const DevRequest &request) const
{
    // Percent escapes in the key are decoded before verification; a missing or empty "auth" is
    // refused without asking the token service.
    const QString key = request.query.queryItemValue(QStringLiteral("auth"), QUrl::FullyDecoded);
    return !key.isEmpty() && m_context.tokens.verifyAccess(key.toUtf8()).has_value();
}

void StreamingHub::adopt(std::unique_ptr<QWebSocket> owned)
{
    // Ownership passes from the unique_ptr to the Qt parent, so from here on the socket is freed
    // by deleteLater or with the hub.
    QWebSocket *socket = owned.release();
    socket->setParent(this);
    const QString key = QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("auth"), QUrl::FullyDecoded);
    const auto claims = m_context.tokens.verifyAccess(key.toUtf8());
    if (!claims) {
        // The key expired between the handshake check and now.
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("key refused"));
        // No signal is connected yet, so onClosed will not run for this socket and its deletion
        // has to be scheduled here.
        socket->deleteLater();
        return;
    }
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &text) { onText(socket, text); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onClosed(socket); });

    Connection connection;
    connection.socket = socket;
    connection.claims = *claims;
    // The entry is listed before bind runs, and bind works on the listed element so that the ids
    // it sets are kept. If the database fails, the connection stays listed without a recorded
    // session, still answers commands and is removed by onClosed.
    m_connections.append(connection);
    try {
        bind(m_connections.last());
    } catch (const DatabaseError &e) {
        qWarning("devserver: cannot record the streaming connection: %s", e.what());
    }
}

void StreamingHub::bind(Connection &c)
{
    // On a re-key the session of the previous login is closed first. The reset keeps startSession
    // from closing it a second time.
    if (c.sessionId) {
        m_context.devices.closeSession(*c.sessionId);
        c.sessionId.reset();
    }
    const auto deviceSession = m_context.devices.deviceSession(c.claims.sessionId);
    if (!deviceSession || !deviceSession->open) {
        // Without a device id pushStatus skips this connection, even if it was bound to a device
        // under an earlier key.
        c.deviceId.reset();
        // No login on a device for this key: the status stream says so with the server's error.
        const protocol::ServerException error(QStringLiteral("No device session for this key"),
                                              protocol::ServerExceptionType::deviceSessionNotFound);
        send(c.socket, pushFrame(error));
        return;
    }
    c.deviceId = deviceSession->deviceId;
    c.deviceSessionId = deviceSession->id;
    DeviceStatus status;
    // A status set through pushStatus wins over what the peer address says: once device 7 has been
    // declared insecure, its next connection starts insecure from any address.
    if (m_overrides.contains(*c.deviceId)) {
        status = m_overrides.value(*c.deviceId);
    } else {
        status.ip = m_context.judge.seenAddress(c.socket->peerAddress());
        status.locationId = m_context.judge.locationOf(status.ip);
        status.isSecure = m_context.judge.isSecure(status.ip);
    }
    // startSession stores the status in the connection and sendStatus reads it from there, so the
    // order matters.
    startSession(c, status);
    sendStatus(c);
}

void StreamingHub::startSession(Connection &c, const DeviceStatus &status)
{
    // After bind this id is already empty; it is set when pushStatus changes the status of a
    // connection whose session is still open.
    if (c.sessionId)
        m_context.devices.closeSession(*c.sessionId);
    c.status = status;
    SessionRow row;
    row.deviceSessionId = c.deviceSessionId;
    row.deviceId = *c.deviceId;
    row.userId = c.claims.userId;
    row.createdAt = QDateTime::currentMSecsSinceEpoch();
    row.ip = status.ip;
    row.locationId = status.locationId;
    // A live connection is recorded as secure or insecure, never as undefined. closedAt is left
    // empty in the row.
    row.status = status.isSecure ? Verdict::secure : Verdict::insecure;
    c.sessionId = m_context.devices.openSession(row);
}

void StreamingHub::sendStatus(const Connection &c)
{
    // The timestamp is the moment of sending, not the start of the recorded session.
    send(c.socket, pushFrame(m_context.entities.deviceConnectionStatus(
                       c.status.ip, c.status.locationId, c.status.isSecure, QDateTime::currentMSecsSinceEpoch())));
}

void StreamingHub::send(QWebSocket *socket, const QJsonObject &frame)
{
    send(socket, QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

void StreamingHub::send(QWebSocket *socket, const QByteArray &frame)
{
    // Callers may pass a QPointer that has become null because the socket was destroyed; the frame
    // is then dropped.
    if (socket)
        socket->sendTextMessage(QString::fromUtf8(frame));
}

StreamingHub::Connection *StreamingHub::find(QWebSocket *socket)
{
    // The returned pointer refers to an element of the list and must not be kept across an append
    // or a removal.
    for (Connection &c : m_connections) {
        if (c.socket == socket)
            return &c;
    }
    return nullptr;
}

void StreamingHub::onText(QWebSocket *socket, const QString &text)
{
    Connection *c = find(socket);
    if (!c)
        return;
    // Text that is not a JSON object yields an empty object, hence an empty command, and ends in
    // the error reply below.
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString command = frame.value(QStringLiteral("command")).toString();
    try {
        if (command == QLatin1String("ping")) {
            send(socket, QJsonObject{{"command", "pong"}});
        } else if (command == QLatin1String("auth")) {
            const QJsonValue key = frame.value(QStringLiteral("args")).toObject().value(QStringLiteral("key"));
            const auto claims = key.isString() ? m_context.tokens.verifyAccess(key.toString().toUtf8()) : std::nullopt;
            if (!claims) {
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("key refused"));
                return;
            }
            // Compared before the claims are overwritten. A refreshed key of the same sign-in
            // keeps the recorded session running, while a key of another sign-in is bound anew.
            const bool sameSession = claims->sessionId == c->claims.sessionId;
            c->claims = *claims;
            if (!sameSession)
                bind(*c);
        } else {
            send(socket,
                 QJsonObject{{"command", "error"},
                             {"args", QJsonObject{{"message", QStringLiteral("Unknown or malformed command")}}}});
        }
    } catch (const DatabaseError &e) {
        qWarning("devserver: streaming command failed: %s", e.what());
    }
}

void StreamingHub::onClosed(QWebSocket *socket)
{
    for (qsizetype i = 0; i < m_connections.size(); ++i) {
        if (m_connections[i].socket != socket)
            continue;
        if (m_connections[i].sessionId) {
            // A database failure is caught here so that the entry is still removed and the socket
            // still released.
            try {
                m_context.devices.closeSession(*m_connections[i].sessionId);
            } catch (const DatabaseError &e) {
                qWarning("devserver: %s", e.what());
            }
        }
        m_connections.removeAt(i);
        break;
    }
    // This runs inside a signal of the socket itself, so the deletion is deferred to the event
    // loop.
    socket->deleteLater();
}

int StreamingHub::pushStatus(qint64 deviceId, const DeviceStatus &status)
{
    // Stored even when the device has no connection: the call then returns 0 and bind applies the
    // status later.
    m_overrides.insert(deviceId, status);
    int pushed = 0;
    for (Connection &c : m_connections) {
        // An empty deviceId compares unequal to any number, so connections without a device login
        // are passed over.
        if (c.deviceId != deviceId || !c.socket)
            continue;
        startSession(c, status);
        sendStatus(c);
        ++pushed;
    }
    return pushed;
}

int StreamingHub::closeAll()
{
    int closed = 0;
    // Iterates over a copy because closing a socket can lead to onClosed, which removes entries
    // from m_connections. The result counts the sockets asked to close, not those already gone.
    const auto connections = m_connections;
    for (const Connection &c : connections) {
        if (c.socket) {
            c.socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("closed by the control API"));
            ++closed;
        }
    }
    return closed;
}

} // namespace corvane::devserver
