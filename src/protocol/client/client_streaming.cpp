#include "protocol/client/client.h"

#include "core/async/detach.h"
#include "core/errors/format_error.h"
#include "core/errors/server_call_exception.h"
#include "core/errors/socket_error.h"
#include "platform/tcp_keep_alive.h"
#include "protocol/client/endpoint_handle.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <coroutine>

Q_DECLARE_LOGGING_CATEGORY(lcClient)

namespace corvane::protocol {

namespace {

constexpr std::chrono::milliseconds closeHandshakeLimit{5000};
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

    SocketWait(QWebSocket *socket, Until until, QObject *context, std::chrono::milliseconds limit)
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
        return m_until == Until::open ? state == QAbstractSocket::ConnectedState
                                      : state == QAbstractSocket::UnconnectedState;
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
            QObject::connect(m_socket, &QWebSocket::connected, waiter, [finish] { finish(false); });
        QObject::connect(m_socket, &QWebSocket::stateChanged, waiter, [finish](QAbstractSocket::SocketState s) {
            if (s == QAbstractSocket::UnconnectedState)
                finish(false);
        });
        QObject::connect(m_socket, &QWebSocket::disconnected, waiter, [finish] { finish(false); });
        QObject::connect(m_socket, &QObject::destroyed, waiter, [finish] { finish(false); });
        m_timer = std::make_shared<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, waiter, [finish] { finish(true); });
        m_timer->start(m_limit);
    }

    // For Until::open: true when the socket is open.
    bool await_resume() const
    {
        return !m_timedOut && m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    }
    bool timedOut() const { return m_timedOut; }

private:
    QPointer<QWebSocket> m_socket;
    Until m_until;
    QObject *m_context;
    std::chrono::milliseconds m_limit;
    std::shared_ptr<QObject> m_waiter;
    std::shared_ptr<QTimer> m_timer;
    bool m_done = false;
    bool m_timedOut = false;
};

// The HTTP status of a refused opening handshake, read from the socket's error text (Qt reports
// no code of its own); 0 when the text names none.
int handshakeStatus(const QString &errorText)
{
    static const QRegularExpression pattern(QStringLiteral("status code: (\\d{3})"));
    const auto match = pattern.match(errorText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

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
    QPointer<QWebSocket> socket;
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
        socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        m_socket = socket;
        m_opening = false;
        // Every attempt is announced as it starts, also one that fails, so the status shown is
        // "connecting" rather than a stale "waiting to retry" while the server is being reached.
        notifyStatusListeners();
        if (!socket || m_socket != socket)
            throw SocketError(QStringLiteral("The streaming connection was closed while it opened"));
        QWebSocket *raw = socket.data();
        connect(raw, &QWebSocket::textMessageReceived, this, [this, raw](const QString &text) { onFrame(raw, text); });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { onSocketClosed(raw); });
        // The socket may be gone by the time the wait ends (its close is handled at once): its
        // error is kept here.
        auto failure = std::make_shared<QString>();
        connect(raw, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [failure, raw](QAbstractSocket::SocketError) { *failure = raw->errorString(); });
        SocketWait opened(raw, SocketWait::Until::open, this, m_connectTimeout);
        raw->open(url);
        const bool open = co_await opened;
        // A refused key is the session's business (renew, or sign in again), not a network fault.
        if (const int status = handshakeStatus(*failure); status == 401 || status == 403)
            throw ServerCallException(redacted(*failure), status);
        if (!socket || m_socket != socket)
            throw SocketError(QStringLiteral("The streaming connection was closed while it opened"));
        if (!open) {
            if (opened.timedOut())
                throw SocketError(QStringLiteral("Connecting the streaming connection timed out"));
            throw SocketError(redacted(socket->errorString()));
        }
        // A connection that dies without a word (a network that swallows packets, a peer gone to
        // sleep) is noticed by the system's keep-alive probes within about a minute; nothing of the
        // application's own goes on the wire for it.
        if (auto *tcp = raw->findChild<QAbstractSocket *>();
            !tcp ||
            !platform::enableTcpKeepAlive(tcp->socketDescriptor(), keepAliveIdle, keepAliveInterval, keepAliveProbes))
            qCDebug(lcClient) << "TCP keep-alive could not be set on the streaming connection";
        for (const QString &frame : std::exchange(m_pendingFrames, {}))
            socket->sendTextMessage(frame);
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
        }
        throw;
    }
}

QCoro::Task<> Client::closeStreamingChannel()
{
    ++m_closeRequests;
    QPointer<QWebSocket> socket = m_socket;
    if (socket)
        co_await closeSendingSide(socket);
    cancelFirstMessageTimer();
    if (socket && m_socket == socket) {
        // Its close was never reported (the socket is gone or never said so): the socket is
        // forgotten here, and that is a change every listener must hear of.
        forgetSocket();
        notifyStatusListeners();
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
}

void Client::abortStreamingChannel()
{
    ++m_closeRequests;
    QPointer<QWebSocket> socket = m_socket;
    if (!socket)
        return;
    dropSocket(socket);
    notifyStatusListeners();
}

QCoro::Task<> Client::closeSendingSide(QPointer<QWebSocket> socket)
{
    if (!socket || socket->state() == QAbstractSocket::UnconnectedState)
        co_return;
    // The waiter is in place before the close starts.
    SocketWait closed(socket.data(), SocketWait::Until::closed, this, closeHandshakeLimit);
    socket->close();
    co_await closed;
    if (closed.timedOut() && socket)
        socket->abort(); // the peer never finished the closing handshake
}

QCoro::Task<> Client::onFirstMessageTimeout(QPointer<QWebSocket> socket)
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
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->sendTextMessage(frame);
    else
        m_pendingFrames.push_back(frame); // sent as soon as the socket is open
}

void Client::onFrame(QWebSocket *socket, const QString &text)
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

void Client::onSocketClosed(QWebSocket *socket)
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

void Client::dropSocket(QWebSocket *socket)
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
