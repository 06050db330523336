#include "data/auth/loopback_redirect_receiver.h"

#include "data/auth/google_sign_in_error.h"

#include <QCoroAbstractSocket>
#include <QCoroTcpServer>
#include <QDeadlineTimer>
#include <QTcpSocket>

namespace corvane {

namespace {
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
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

std::chrono::milliseconds remaining(const QDeadlineTimer &deadline)
{
    return std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}
} // namespace

LoopbackRedirectReceiver::LoopbackRedirectReceiver(QString answerPageHtml)
    : m_answerPage(std::move(answerPageHtml))
{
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
}

QCoro::Task<QUrlQuery> LoopbackRedirectReceiver::waitForRedirect(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout.count());
    while (!deadline.hasExpired()) {
        QTcpSocket *socket = co_await qCoro(m_server).waitForNewConnection(remaining(deadline));
        if (!socket)
            break;
        if (auto query = co_await readOneRequest(socket, remaining(deadline)))
            co_return *query;
    }
    throw GoogleSignInError(
        QStringLiteral("Google sign-in: no answer from the browser within %1 seconds").arg(timeout.count() / 1000));
}

QCoro::Task<std::optional<QUrlQuery>> LoopbackRedirectReceiver::readOneRequest(QTcpSocket *socket,
                                                                               std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout.count());
    QByteArray head;
    while (!head.contains("\r\n\r\n") && head.size() < kMaxRequestHead && !deadline.hasExpired()) {
        if (socket->bytesAvailable() == 0 && !co_await qCoro(socket).waitForReadyRead(remaining(deadline)))
            break;
        head += socket->readAll();
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2 || requestLine[0] != "GET") {
        answer(socket, "400 Bad Request", QByteArray());
        co_return std::nullopt;
    }
    const QUrl target(QString::fromLatin1(requestLine[1]));
    const QUrlQuery query(target);
    if (!query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("error")) &&
        !query.hasQueryItem(QStringLiteral("state"))) {
        answer(socket, "404 Not Found", QByteArray());
        co_return std::nullopt;
    }
    answer(socket, "200 OK", m_answerPage.toUtf8());
    co_return query;
}

} // namespace corvane
