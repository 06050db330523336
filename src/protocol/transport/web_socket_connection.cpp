#include "protocol/transport/web_socket_connection.h"

#include "protocol/transport/web_socket_handshake.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace corvane::protocol {

namespace {

bool isProxyError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ProxyAuthenticationRequiredError:
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
        return true;
    default:
        return false;
    }
}

// The proxy Qt's own HTTP classes would take for the URL: the factory is asked about its
// http/https form (a TCP query would read other settings), and only a proxy that can tunnel fits.
QNetworkProxy proxyFor(const QUrl &url)
{
    QUrl asked = url;
    asked.setScheme(url.scheme() == QLatin1String("wss") ? QStringLiteral("https") : QStringLiteral("http"));
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(asked));
    for (const QNetworkProxy &proxy : proxies) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::Socks5Proxy:
            return proxy;
        default:
            break;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

} // namespace

WebSocketConnection::WebSocketConnection(QObject *parent)
    : QObject(parent)
{
}

WebSocketConnection::~WebSocketConnection()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    if (m_state == State::open) {
        sendFrame(WebSocketOpcode::close, webSocketClosePayload(web_socket_close::goingAway));
        m_socket->flush();
    }
    m_socket->abort();
}

void WebSocketConnection::setPingTiming(std::chrono::milliseconds idle, std::chrono::milliseconds answer)
{
    m_idle = idle;
    m_answer = answer;
}

void WebSocketConnection::open(const QUrl &url)
{
    if (m_state != State::unconnected)
        return;
    m_url = url;
    m_state = State::connecting;
    const bool secure = url.scheme() == QLatin1String("wss");
    if (!secure && url.scheme() != QLatin1String("ws")) {
        finish(QStringLiteral("not a WebSocket address (scheme %1)").arg(url.scheme()));
        return;
    }
    const QNetworkProxy proxy = m_proxy.type() == QNetworkProxy::DefaultProxy ? proxyFor(url) : m_proxy;

    if (secure) {
        auto *tls = new QSslSocket(this);
        m_socket = tls;
        connect(tls, &QSslSocket::encrypted, this, &WebSocketConnection::onConnected);
        // Certificate errors are never ignored: the handshake fails with them, and they name it.
        connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            QStringList texts;
            for (const QSslError &error : errors)
                texts << error.errorString();
            m_tlsError = QStringLiteral("TLS certificate refused: %1").arg(texts.join(QStringLiteral("; ")));
        });
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QAbstractSocket::connected, this, &WebSocketConnection::onConnected);
    }
    // Through a proxy, `connected` comes once the proxy's tunnel to the server stands.
    connect(m_socket, &QAbstractSocket::connected, this, [this] { m_tunnelOpen = true; });
    connect(m_socket, &QAbstractSocket::readyRead, this, &WebSocketConnection::onReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (m_state == State::closing && error == QAbstractSocket::RemoteHostClosedError)
            return; // the end of a closing handshake; `disconnected` follows
        // A failure before the tunnel stood is the proxy's: the error names it.
        const QNetworkProxy &proxy = m_socket->proxy();
        if (isProxyError(error) || (!m_tunnelOpen && proxy.type() != QNetworkProxy::NoProxy))
            finish(QStringLiteral("the proxy %1:%2 failed: %3")
                       .arg(proxy.hostName())
                       .arg(proxy.port())
                       .arg(m_socket->errorString()));
        else if (!m_tlsError.isEmpty())
            finish(m_tlsError);
        else
            finish(m_socket->errorString());
    });
    connect(m_socket, &QAbstractSocket::disconnected, this, [this] {
        if (m_state == State::closing)
            finish(m_error);
        else if (m_state == State::connecting)
            finish(QStringLiteral("the server ended the connection before it answered the upgrade"));
        else
            finish(QStringLiteral("the server ended the connection without a closing handshake"));
    });
    m_socket->setProxy(proxy);
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure)
        static_cast<QSslSocket *>(m_socket)->connectToHostEncrypted(url.host(), port);
    else
        m_socket->connectToHost(url.host(), port);
}

void WebSocketConnection::onConnected()
{
    if (m_state != State::connecting)
        return;
    // Frames are small and each is complete when written: none waits for another to fill a packet.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_key = WebSocketHandshake::newKey();
    m_socket->write(WebSocketHandshake::request(m_url, m_key));
}

void WebSocketConnection::onReadyRead()
{
    if (m_state == State::connecting)
        readHandshake();
    else if (m_state == State::open || m_state == State::closing)
        readFrames(m_socket->readAll());
}

void WebSocketConnection::readHandshake()
{
    // Never more than the header cap (plus what came with it) is kept.
    m_handshake += m_socket->read(WebSocketHandshake::answerHeaderLimit - m_handshake.size() + 64 * 1024);
    const auto answer = WebSocketHandshake::readAnswer(m_handshake, m_key);
    using Outcome = WebSocketHandshake::Answer::Outcome;
    if (answer.outcome == Outcome::incomplete)
        return;
    if (answer.outcome == Outcome::refused) {
        m_httpStatus = answer.status == 101 ? 0 : answer.status;
        finish(answer.error);
        return;
    }
    // What came after the header is the first frames.
    QByteArray rest = m_handshake.mid(answer.headerSize) + m_socket->readAll();
    m_handshake.clear();
    m_state = State::open;
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, &WebSocketConnection::onIdle);
    m_idleTimer->start(m_idle);
    QPointer<WebSocketConnection> self(this);
    Q_EMIT opened();
    if (self && m_state == State::open && !rest.isEmpty())
        readFrames(rest);
}

void WebSocketConnection::readFrames(QByteArrayView bytes)
{
    if (bytes.isEmpty() || m_decoder.failed())
        return;
    noteActivity();
    QList<WebSocketMessage> messages;
    const bool ok = m_decoder.feed(bytes, messages);
    QPointer<WebSocketConnection> self(this);
    for (const WebSocketMessage &message : messages) {
        if (!handle(message) || !self || m_state == State::ended)
            return;
    }
    if (!ok) {
        startClose(m_decoder.failureCode(), QStringLiteral("protocol error: %1 (close code %2)")
                                                .arg(m_decoder.failureReason())
                                                .arg(m_decoder.failureCode()));
        // A connection that broke the rules is not waited for: the close frame goes out, then TCP ends.
        if (m_socket && m_state == State::closing)
            m_socket->disconnectFromHost();
    }
}

bool WebSocketConnection::handle(const WebSocketMessage &message)
{
    using Kind = WebSocketMessage::Kind;
    switch (message.kind) {
    case Kind::text:
        if (m_state == State::open)
            Q_EMIT textReceived(QString::fromUtf8(message.payload));
        return true;
    case Kind::binary: // the server speaks text only
    case Kind::pong:   // counts as a sign of life, nothing more
        return true;
    case Kind::ping:
        if (m_state == State::open)
            sendFrame(WebSocketOpcode::pong, message.payload);
        return true;
    case Kind::close:
        break;
    }
    if (m_state == State::open) {
        // Echo the server's code (none when it sent none), then the TCP connection ends.
        sendFrame(WebSocketOpcode::close, webSocketClosePayload(message.closeCode));
        QString reason = QStringLiteral("the server closed the connection (code %1").arg(message.closeCode);
        if (!message.payload.isEmpty())
            reason += QStringLiteral(": %1").arg(QString::fromUtf8(message.payload).left(123));
        m_error = reason + QLatin1Char(')');
        m_state = State::closing;
        m_closeTimer = new QTimer(this);
        m_closeTimer->setSingleShot(true);
        connect(m_closeTimer, &QTimer::timeout, this, [this] { finish(m_error); });
        m_closeTimer->start(closeLimit);
    }
    if (m_state == State::closing)
        m_socket->disconnectFromHost();
    return false;
}

void WebSocketConnection::sendFrame(WebSocketOpcode opcode, QByteArrayView payload)
{
    m_socket->write(encodeWebSocketFrame(opcode, payload, QRandomGenerator::system()->generate()));
}

void WebSocketConnection::sendText(const QByteArray &utf8)
{
    if (m_state == State::open)
        sendFrame(WebSocketOpcode::text, utf8);
}

void WebSocketConnection::close(quint16 code)
{
    if (m_state == State::connecting)
        finish(QStringLiteral("the connection was closed before it opened"));
    else if (m_state == State::open)
        startClose(code, QStringLiteral("the connection was closed by the client (code %1)").arg(code));
}

void WebSocketConnection::startClose(quint16 code, const QString &reason)
{
    if (m_state != State::open) {
        finish(reason);
        return;
    }
    m_error = reason;
    m_state = State::closing;
    if (m_idleTimer)
        m_idleTimer->stop();
    sendFrame(WebSocketOpcode::close, webSocketClosePayload(code));
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    // The server did not finish the closing handshake in time.
    connect(m_closeTimer, &QTimer::timeout, this, [this] { finish(m_error); });
    m_closeTimer->start(closeLimit);
}

void WebSocketConnection::abort()
{
    finish(QStringLiteral("the connection was aborted by the client"));
}

void WebSocketConnection::finish(const QString &reason)
{
    if (m_state == State::ended)
        return;
    m_state = State::ended;
    // The first reason stands (a close frame read before the TCP connection went, say).
    if (m_error.isEmpty())
        m_error = reason;
    if (m_idleTimer)
        m_idleTimer->stop();
    if (m_closeTimer)
        m_closeTimer->stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    Q_EMIT ended();
}

void WebSocketConnection::noteActivity()
{
    m_pingSent = false;
    if (m_idleTimer && m_state == State::open)
        m_idleTimer->start(m_idle);
}

void WebSocketConnection::onIdle()
{
    if (m_state != State::open)
        return;
    if (m_pingSent) {
        finish(QStringLiteral("no frame from the server within %1 s of a ping").arg(m_answer.count() / 1000.0));
        return;
    }
    // A proxy tunnel or a retransmitting peer keeps TCP's own probes answered; only a frame from
    // the far end shows that it still hears us.
    m_pingSent = true;
    sendFrame(WebSocketOpcode::ping, {});
    m_idleTimer->start(m_answer);
}

} // namespace corvane::protocol
