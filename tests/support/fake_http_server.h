/*
 * Gathers the bytes of each connection until a whole request is there, records it in `requests`,
 * then writes one scripted answer and closes the connection. All of this happens in socket signal
 * handlers, so the thread that owns the server has to run an event loop while a client waits. The
 * answer is looked up when the request is complete, so a change through setAnswer or to `answer`
 * takes effect for requests that complete later.
 */
#pragma once

#include <algorithm>

#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: it records every request and answers each with
// the status, content type and body scripted for its path, or with `answer` for any other path.
class FakeHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };
    struct Answer
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
    };

    FakeHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // A request can arrive over several readyRead signals, so its bytes are kept in a
                // buffer that lives as long as this connection's handler.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    tryAnswer(socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    void setAnswer(const QString &path, Answer pathAnswer) { m_answers.insert(path.toUtf8(), std::move(pathAnswer)); }
    bool requested(const QString &path) const
    {
        return std::any_of(requests.cbegin(), requests.cend(),
                           [path = path.toUtf8()](const Request &request) { return request.path == path; });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString baseUrl(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }
    QUrl url(const QString &path) const { return QUrl(baseUrl(path)); }

    Answer answer;
    QList<Request> requests;

private:
    void tryAnswer(QTcpSocket *socket, QByteArray &buffer)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // With "POST /a HTTP/1.1", "Content-Length: 5" and the body "hello", `end` is 35, the body
        // starts at 39 and the request is complete at 44 bytes. Until then the buffer stays
        // untouched and the next readyRead parses it again.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        requests.push_back(request);

        // The key is the raw request target, query included, so "/a?x=1" does not find an answer
        // set for "/a".
        const Answer scripted = m_answers.value(request.path, answer);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(scripted.status) + " Scripted\r\n";
        if (!scripted.contentType.isEmpty())
            reply += "Content-Type: " + scripted.contentType + "\r\n";
        reply += "Content-Length: " + QByteArray::number(scripted.body.size()) + "\r\nConnection: close\r\n\r\n";
        reply += scripted.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
};
