#include "protocol/client/client.h"

#include "core/async/detach.h"
#include "core/errors/format_error.h"
#include "core/errors/server_call_exception.h"
#include "core/errors/socket_error.h"
#include "platform/tcp_keep_alive.h"
#include "protocol/client/endpoint_handle.h"
#include "protocol/transport/web_socket_connection.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrlQuery>

#include <coroutine>

Q_DECLARE_LOGGING_CATEGORY(lcClient)

namespace corvane::protocol {

namespace {

// The connection itself aborts a closing handshake the server leaves unfinished; this is a backstop.
constexpr std::chrono::milliseconds closeHandshakeLimit =
    WebSocketConnection::closeLimit + std::chrono::milliseconds(500);
constexpr std::chrono::seconds keepAliveIdle{30};
constexpr std::chrono::seconds keepAliveInterval{10};
constexpr int keepAliveProbes = 3;

// Waits until a socket is open (or has failed to open), or until it is closed. The coroutine is
// resumed from the event loop through `context`, never from inside the socket's own signal, and
// the wait does not depend on the socket living on (it may be deleted once closed).
class SocketWait
{
public:
    enum class Until { open, closed };

    SocketWait(WebSocketConnection *socket, Until until, QObject *context, std::chrono::milliseconds limit)
        : m_socket(socket)
        , m_until(until)
        , m_context(context)
        , m_limit(limit)
    {
    }

    bool await_ready() const
    {
        if (!m_socket)
            return true;
        const auto state = m_socket->state();
        return m_until == Until::open ? state != WebSocketConnection::State::connecting
                                      : state == WebSocketConnection::State::ended;
    }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_waiter = std::make_shared<QObject>();
        QObject *waiter = m_waiter.get();
        auto finish = [this, waiting, waiter](bool timedOut) {
            if (m_done)
                return;
            m_done = true;
            m_timedOut = timedOut;
            m_timer->stop();
            if (m_socket)
                QObject::disconnect(m_socket, nullptr, waiter, nullptr);
            QMetaObject::invokeMethod(
                m_context, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        };
        if (m_until == Until::open)
            QObject::connect(m_socket, &WebSocketConnection::opened, waiter, [finish] { finish(false); });
        QObject::connect(m_socket, &WebSocketConnection::ended, waiter, [finish] { finish(false); });
        QObject::connect(m_socket, &QObject::destroyed, waiter, [finish] { finish(false); });
        m_timer = std::make_shared<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, waiter, [finish] { finish(true); });
        m_timer->start(m_limit);
    }

    // For Until::open: true when the socket is open.
    bool await_resume() const
    {
        return !m_timedOut && m_socket && m_socket->state() == WebSocketConnection::State::open;
    }
    bool timedOut() const { return m_timedOut; }

private:
    QPointer<WebSocketConnection> m_socket;
    Until m_until;
    QObject *m_context;
    std::chrono::milliseconds m_limit;
    std::shared_ptr<QObject> m_waiter;
    std::shared_ptr<QTimer> m_timer;
    bool m_done = false;
    bool m_timedOut = false;
};

QByteArray commandFrame(const QString &command, const QByteArray &argsJson)
{
    JsonWriter out;
    out.beginObject();
    out.key(QLatin1String("command"));
    out.writeString(command);
    out.key(QLatin1String("args"));
    out.writeRaw(argsJson);
    out.endObject();
    return out.take();
}

} // namespace

QUrl Client::streamingUrl(const QString &baseUrl, const std::optional<QString> &key)
{
    QUrl url(baseUrl);
    if (url.scheme() == QLatin1String("http"))
        url.setScheme(QStringLiteral("ws"));
    else if (url.scheme() == QLatin1String("https"))
        url.setScheme(QStringLiteral("wss"));
    url.setPath(QStringLiteral("/websocket"));
    if (key) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("auth"), QString::fromLatin1(QUrl::toPercentEncoding(*key)));
        url.setQuery(query);
    }
    return url;
}

StreamingStatus Client::streamingStatus() const
{
    if (!m_socket)
        return StreamingStatus::disconnected;
    return m_firstMessageReceived ? StreamingStatus::connected : StreamingStatus::connecting;
}

QCoro::Task<> Client::openStreamingChannel()
{
    if (m_socket || m_opening)
        co_return;
    m_opening = true;
    m_disconnectOnLostConnectivity = true;
    m_firstMessageReceived = false;
    QPointer<WebSocketConnection> socket;
    const quint64 closeRequestsBefore = m_closeRequests;
    try {
        m_streamingKey = co_await m_keyProvider->get();
        if (m_closeRequests != closeRequestsBefore) {
            // Closed while the key was read (sign-out, a VPN change): no socket may outlive that.
            m_opening = false;
            notifyStatusListeners();
            throw SocketError(QStringLiteral("The streaming connection was closed while it opened"));
        }
        const QUrl url = streamingUrl(m_baseUrl, m_streamingKey);
        socket = new WebSocketConnection(this);
        socket->setProxy(m_network->proxy());
        m_socket = socket;
        m_opening = false;
        // Every attempt is announced as it starts, also one that fails, so the status shown is
        // "connecting" rather than a stale "waiting to retry" while the server is being reached.
        notifyStatusListeners();
        if (!socket || m_socket != socket)
            throw SocketError(QStringLiteral("The streaming connection was closed while it opened"));
        WebSocketConnection *raw = socket.data();
        connect(raw, &WebSocketConnection::textReceived, this,
                [this, raw](const QString &text) { onFrame(raw, text); });
        SocketWait opened(raw, SocketWait::Until::open, this, m_connectTimeout);
        raw->open(url);
        const bool open = co_await opened;
        if (!socket || m_socket != socket)
            throw SocketError(QStringLiteral("The streaming connection was closed while it opened"));
        if (!open) {
            // A refused key is the session's business (renew, or sign in again), not a network fault.
            if (const int status = socket->httpStatus(); status == 401 || status == 403)
                throw ServerCallException(redacted(socket->errorString()), status);
            if (opened.timedOut())
                throw SocketError(QStringLiteral("Connecting the streaming connection timed out"));
            throw SocketError(redacted(socket->errorString()));
        }
        // From here on its end is reported through the listeners; before, the raise above said it.
        connect(raw, &WebSocketConnection::ended, this, [this, raw] { onSocketClosed(raw); });
        // TCP keep-alive notices a dead first hop within about a minute; the connection's own
        // ping after 30 s of silence notices a far end that is gone behind a live one (a proxy).
        if (auto *tcp = raw->socket(); !tcp || !platform::enableTcpKeepAlive(tcp->socketDescriptor(), keepAliveIdle,
                                                                             keepAliveInterval, keepAliveProbes))
            qCDebug(lcClient) << "TCP keep-alive could not be set on the streaming connection";
        for (const QString &frame : std::exchange(m_pendingFrames, {}))
            socket->sendText(frame.toUtf8());
        sendCommand(QStringLiteral("ping"), QByteArrayLiteral("{}"));
        cancelFirstMessageTimer();
        m_firstMessageTimer = new QTimer(this);
        m_firstMessageTimer->setSingleShot(true);
        connect(m_firstMessageTimer, &QTimer::timeout, this, [this, socket] {
            detach(onFirstMessageTimeout(socket), QStringLiteral("end a silent streaming connection"));
        });
        m_firstMessageTimer->start(m_firstMessageTimeout);
    } catch (...) {
        m_opening = false;
        cancelFirstMessageTimer();
        if (socket && m_socket == socket) {
            dropSocket(socket);
            notifyStatusListeners();
        } else if (socket) {
            socket->deleteLater(); // forgotten by a close while it opened; of no use to anyone
        }
        throw;
    }
}

QCoro::Task<> Client::closeStreamingChannel()
{
    ++m_closeRequests;
    QPointer<WebSocketConnection> socket = m_socket;
    if (socket)
        co_await closeSendingSide(socket);
    cancelFirstMessageTimer();
    if (socket && m_socket == socket) {
        // Its close was never reported (the socket is gone or never said so): the socket is
        // forgotten here, and that is a change every listener must hear of.
        forgetSocket();
        socket->deleteLater();
        notifyStatusListeners();
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
}

void Client::abortStreamingChannel()
{
    ++m_closeRequests;
    QPointer<WebSocketConnection> socket = m_socket;
    if (!socket)
        return;
    dropSocket(socket);
    notifyStatusListeners();
}

QCoro::Task<> Client::closeSendingSide(QPointer<WebSocketConnection> socket)
{
    if (!socket || socket->state() == WebSocketConnection::State::ended)
        co_return;
    // The waiter is in place before the close starts.
    SocketWait closed(socket.data(), SocketWait::Until::closed, this, closeHandshakeLimit);
    socket->close();
    co_await closed;
    if (closed.timedOut() && socket)
        socket->abort(); // the peer never finished the closing handshake
}

QCoro::Task<> Client::onFirstMessageTimeout(QPointer<WebSocketConnection> socket)
{
    if (m_firstMessageReceived || !socket || m_socket != socket)
        co_return;
    co_await closeSendingSide(socket);
    if (m_socket == socket)
        forgetSocket();
    cancelFirstMessageTimer();
    notifyStatusListeners();
}

void Client::updateStreamingAuthKey(const std::optional<QString> &key)
{
    if (!m_socket)
        return;
    m_streamingKey = key;
    JsonWriter args;
    args.beginObject();
    args.key(QLatin1String("key"));
    if (key)
        args.writeString(*key);
    else
        args.writeNull();
    args.endObject();
    sendCommand(QStringLiteral("auth"), args.take());
}

void Client::sendCommand(const QString &command, const QByteArray &argsJson)
{
    if (!m_socket)
        throw ServerCallException(QStringLiteral("WebSocket is not connected"), 0);
    const QString frame = QString::fromUtf8(commandFrame(command, argsJson));
    if (m_socket->state() == WebSocketConnection::State::open)
        m_socket->sendText(frame.toUtf8());
    else
        m_pendingFrames.push_back(frame); // sent as soon as the socket is open
}

void Client::onFrame(WebSocketConnection *socket, const QString &text)
{
    // A socket already forgotten (closed by us) is not read any more.
    if (socket != m_socket)
        return;
    try {
        handleFrame(text);
    } catch (const std::exception &e) {
        qCDebug(lcClient).noquote() << "streaming connection dropped:" << redacted(QString::fromUtf8(e.what()));
        dropSocket(socket);
        notifyStatusListeners();
        return;
    }
    if (!m_firstMessageReceived && socket == m_socket) {
        m_firstMessageReceived = true;
        notifyStatusListeners();
    }
}

void Client::handleFrame(const QString &text)
{
    const QJsonValue json = parseJson(text.toUtf8());
    if (!json.isObject())
        throw FormatError(QStringLiteral("A streaming frame is not a JSON object"));
    const QJsonObject frame = json.toObject();
    const QJsonValue command = frame.value(QLatin1String("command"));
    if (!command.isNull() && !command.isUndefined())
        return; // "pong" and every other command need nothing
    const QJsonValue endpoint = frame.value(QLatin1String("endpoint"));
    const QJsonValue object = frame.value(QLatin1String("object"));
    if (!endpoint.isString() || !object.isObject())
        throw FormatError(QStringLiteral("A streaming frame is neither a command nor a push"));
    EndpointHandle *handle = endpointNamed(endpoint.toString());
    if (!handle)
        throw ServerCallException(QStringLiteral("Endpoint %1 was not found").arg(endpoint.toString()), 0);
    handle->push(RootProtocol::deserializeByClassName(object.toObject()));
}

void Client::onSocketClosed(WebSocketConnection *socket)
{
    if (socket == m_socket) {
        forgetSocket();
        cancelFirstMessageTimer();
    }
    if (socket)
        socket->deleteLater();
    notifyStatusListeners();
}

void Client::forgetSocket()
{
    m_socket = nullptr;
    // Frames queued while it was opening (an "auth" with the key of that moment) were meant for it
    // alone; the next connection is addressed with the key current when it opens.
    m_pendingFrames.clear();
}

void Client::dropSocket(WebSocketConnection *socket)
{
    if (m_socket == socket)
        forgetSocket();
    cancelFirstMessageTimer();
    if (socket) {
        // The caller announces the change; the socket's own close must not announce it again.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void Client::cancelFirstMessageTimer()
{
    if (m_firstMessageTimer) {
        m_firstMessageTimer->stop();
        m_firstMessageTimer->deleteLater();
        m_firstMessageTimer = nullptr;
    }
}

int Client::addStreamingStatusListener(StatusListener listener)
{
    const int id = m_nextListenerId++;
    m_statusListeners.emplace(id, std::move(listener));
    return id;
}

void Client::removeStreamingStatusListener(int id)
{
    m_statusListeners.erase(id);
}

void Client::notifyStatusListeners()
{
    // A listener may add or remove listeners while being told.
    const auto listeners = m_statusListeners;
    for (const auto &[id, listener] : listeners) {
        if (m_statusListeners.count(id) && listener)
            listener();
    }
}

void Client::attachConnectivityWatcher(const ValueStream<ConnectivityKind> &connectivity)
{
    m_watcherAge.start();
    m_watcherFirstReport = true;
    m_connectivitySubscription = connectivity.subscribe(
        [this](const ConnectivityKind &kind) { onConnectivityReport(kind != ConnectivityKind::none); });
}

void Client::onConnectivityReport(bool connected)
{
    const bool first = std::exchange(m_watcherFirstReport, false);
    // At start-up the platform may not have answered yet; an early "none" means nothing.
    if (first && !connected && m_watcherAge.elapsed() < 1000)
        return;
    if (!connected && m_disconnectOnLostConnectivity && m_socket)
        detach(closeStreamingChannel(), QStringLiteral("close the streaming connection after connectivity was lost"));
}

QString Client::redacted(QString text) const
{
    // Error texts of the socket may quote the address, and the address carries the token.
    if (m_streamingKey && !m_streamingKey->isEmpty()) {
        text.replace(*m_streamingKey, QStringLiteral("<key>"));
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(*m_streamingKey)), QStringLiteral("<key>"));
    }
    return text;
}

} // namespace corvane::protocol
