/*
 * Listens on a loopback port for the browser's redirect, gathers each connection's request head in
 * its own buffer and passes the matching query to the waiting coroutine. Data goes from
 * acceptPending through readFrom to judge, which stores the result and emits the signal that wakes
 * waitForRedirect. m_pending holds the sockets still being read, and whoever removes an entry
 * takes over that socket, so later signals and timers for it do nothing. listen must come before
 * redirectUri, because the port is known only then.
 */
#include "data/auth/loopback_redirect_receiver.h"

#include "data/auth/google_sign_in_error.h"
#include "platform/loopback_peer.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

Q_LOGGING_CATEGORY(lcLoopback, "corvane.google.loopback")

namespace corvane {

namespace {
// A head that reaches 16384 bytes is judged as it stands, so a connection that never sends the
// blank line cannot make its buffer grow without end.
constexpr qsizetype kMaxRequestHead = 16 * 1024;

void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body)
{
    QByteArray response = "HTTP/1.1 " + status +
                          "\r\n"
                          "Content-Type: text/html; charset=utf-8\r\n"
                          "Cache-Control: no-store\r\n"
                          "Connection: close\r\n"
                          "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket->write(response);
    // The socket outlives this receiver until the browser has the answer.
    socket->setParent(nullptr);
    // Connected before disconnectFromHost, which first lets written data go out and may finish at
    // once. A socket that was already unconnected may not emit the signal, hence the state check
    // below.
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}
} // namespace

LoopbackRedirectReceiver::LoopbackRedirectReceiver(QString answerPageHtml, QString expectedState,
                                                   std::chrono::milliseconds readLimit)
    : m_answerPage(std::move(answerPageHtml))
    , m_expectedState(std::move(expectedState))
    , m_readLimit(readLimit)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackRedirectReceiver::acceptPending);
}

LoopbackRedirectReceiver::~LoopbackRedirectReceiver()
{
    close();
}

void LoopbackRedirectReceiver::listen()
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw GoogleSignInError(
            QStringLiteral("Google sign-in: no loopback port could be opened (%1)").arg(m_server.errorString()));
}

QUrl LoopbackRedirectReceiver::redirectUri() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void LoopbackRedirectReceiver::close()
{
    m_server.close();
    // abort() can emit disconnected, which runs drop(). With the keys copied and m_pending emptied
    // first, that call finds nothing and cannot disturb this loop.
    const auto sockets = m_pending.keys();
    m_pending.clear();
    for (QTcpSocket *socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
}

QCoro::Task<QUrlQuery> LoopbackRedirectReceiver::waitForRedirect(std::chrono::milliseconds timeout)
{
    // An answer or a cancel that came before this call has already been recorded, and waiting for
    // its signal could last the whole timeout. The outcome is read from the members, not from the
    // signal.
    if (!m_result && !m_cancelled)
        co_await qCoro(this, &LoopbackRedirectReceiver::redirectReceived, timeout);
    // Tested before the result, so a cancel wins even when a redirect was already stored.
    if (m_cancelled)
        throw GoogleSignInCancelled(QStringLiteral("Google sign-in: replaced by a newer attempt"));
    // Whole seconds only: a timeout of 1500 ms is reported as 1.
    if (!m_result)
        throw GoogleSignInError(
            QStringLiteral("Google sign-in: no answer from the browser within %1 seconds").arg(timeout.count() / 1000));
    co_return *m_result;
}

void LoopbackRedirectReceiver::acceptPending()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // A connection that has not sent a whole request head in time is cut, whatever it sent.
        QTimer::singleShot(m_readLimit, this, [this, guarded = QPointer<QTcpSocket>(socket)] {
            // The QPointer covers a socket already deleted, the lookup one that has already been
            // judged.
            if (guarded && m_pending.contains(guarded))
                drop(guarded);
        });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read now.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LoopbackRedirectReceiver::readFrom(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    if (it->contains("\r\n\r\n") || it->size() >= kMaxRequestHead) {
        // The head is copied because erasing invalidates the iterator. The entry goes before
        // judging, so the read limit and the disconnect handler leave the socket alone while its
        // answer is sent.
        const QByteArray head = *it;
        m_pending.erase(it);
        judge(socket, head);
    }
}

void LoopbackRedirectReceiver::cancel()
{
    if (m_cancelled)
        return;
    // Set before the signal is queued, so the woken wait, or one that starts later, finds it. A
    // second cancel() emits nothing more.
    m_cancelled = true;
    close();
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT redirectReceived(); }, Qt::QueuedConnection);
}

void LoopbackRedirectReceiver::judge(QTcpSocket *socket, const QByteArray &head)
{
    // The address given to the browser is visible to every user of the machine (its command line),
    // so its state proves nothing about who calls: only a connection made by a process of this user
    // is heard. Anything else is cut without an answer and the attempt goes on.
    const platform::LoopbackPeer peer = platform::loopbackPeerOwner(socket->localAddress(), socket->localPort(),
                                                                    socket->peerAddress(), socket->peerPort());
    if (peer == platform::LoopbackPeer::unreported) {
        // A system that names no owner for any connection leaves only the state to go by.
        static bool told = false;
        // exchange returns the old value, so the warning appears once per process, not once per
        // connection.
        if (!std::exchange(told, true))
            qCWarning(lcLoopback) << "this system does not tell who made a loopback connection: the redirect is "
                                     "checked by its state alone";
    } else if (peer != platform::LoopbackPeer::sameUser) {
        qCWarning(lcLoopback) << (peer == platform::LoopbackPeer::otherUser
                                      ? "ignored a loopback connection made by another user"
                                      : "ignored a loopback connection whose owner cannot be found");
        socket->abort();
        socket->deleteLater();
        return;
    }
    // "GET /?state=x HTTP/1.1" splits into "GET", "/?state=x" and "HTTP/1.1"; the second part is
    // the target.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2 || requestLine[0] != "GET" || !requestLine[1].startsWith('/')) {
        answer(socket, "400 Bad Request", QByteArray());
        return;
    }
    const QUrl target(QString::fromLatin1(requestLine[1]));
    // The redirect address has no path of its own, so the browser asks for "/" followed by the
    // query.
    if (target.path() != QLatin1String("/")) {
        // A favicon fetch and the like.
        answer(socket, "404 Not Found", QByteArray());
        return;
    }
    // The state is checked first: an "error" from anyone else must not end this attempt.
    const QUrlQuery query(target);
    // A missing state reads as an empty string and would equal an empty expected one, hence the
    // last test. Once a result is stored, a repeated redirect cannot replace it.
    if (m_result || m_cancelled ||
        query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != m_expectedState ||
        m_expectedState.isEmpty()) {
        qCInfo(lcLoopback) << "ignored a loopback request that does not belong to this sign-in";
        answer(socket, "400 Bad Request", QByteArray());
        return;
    }
    answer(socket, "200 OK", m_answerPage.toUtf8());
    // Stored before the signal, because the woken wait reads it. Closing the server only refuses
    // new connections; those in m_pending stay until close(), their own end or the read limit.
    m_result = query;
    m_server.close();
    Q_EMIT redirectReceived();
}

void LoopbackRedirectReceiver::drop(QTcpSocket *socket)
{
    // Removal comes before abort(), so a disconnected signal raised by it re-enters here, finds no
    // entry and returns.
    if (m_pending.remove(socket) == 0)
        return;
    socket->abort();
    socket->deleteLater();
}

} // namespace corvane
