/*
 * Turns each connection's bytes into a Request, stores it in `requests` and hands it to `respond`,
 * whose return value becomes the reply. Partial input waits in `m_buffers` under its socket until
 * the head and the announced body are complete. Handlers run on the owning thread's event loop,
 * and `respond` is called synchronously from there, so the reply waits for it to return.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

namespace corvane::test {

// A small HTTP/1.1 server on 127.0.0.1 for unit tests: records each request and answers it with
// what `respond` returns. One request per connection.
class MiniHttpServer : public QObject
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };

    // A test may replace this at any time before a request completes, but must not leave it empty,
    // as calling an empty std::function throws. The default gives status 200 with an empty body.
    std::function<Response(const Request &)> respond = [](const Request &) { return Response{}; };
    QList<Request> requests;

    MiniHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onData(socket); });
        });
    }

    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing or non-numeric length counts as 0, so such a request is complete once its head
        // is.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        // The body has been copied out by now; `buffer` refers to the removed entry and is invalid
        // from here on.
        m_buffers.remove(socket);
        // Recorded before `respond` runs, so the callback can count on it: during the first
        // request `requests` already has size 1.
        requests << request;
        const Response response = respond(request);
        socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " X\r\nContent-Type: " + response.contentType
                      + "\r\nContent-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n"
                      + response.body);
        // Connected before the disconnect call, which can emit `disconnected` at once when nothing
        // is left to write.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace corvane::test
