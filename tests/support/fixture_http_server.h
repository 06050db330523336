/*
 * Collects the bytes of each connection in `m_buffers` until the blank line that ends the headers,
 * then notes the path and sends the answer set for it. Requests are answered from the head alone;
 * method, headers and body play no part. The work runs in signal handlers, so the owning thread
 * needs a running event loop.
 */
#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: fixed answers by path, one request per connection.
class FixtureHttpServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };

    FixtureHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    void setAnswer(const QString &path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    QStringList requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &buffer = m_buffers[socket];
            buffer += socket->readAll();
            if (!buffer.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            // "GET /a HTTP/1.1" gives "/a"; a request line without a space gives an empty path.
            const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
            // `buffer` refers to this entry and must not be used from here on. Removing it also
            // keeps old bytes from a later socket at the same address.
            m_buffers.remove(socket);
            m_requests.append(path);
            // A path with no answer set gets a 404, so a test has to script each path it expects
            // to succeed.
            const Answer answer = m_answers.value(path, Answer{404, "not found"});
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Length: " +
                          QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QStringList m_requests;
};
