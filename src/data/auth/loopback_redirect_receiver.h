#pragma once

#include <QCoroTask>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>

namespace corvane {

// Receives the browser's redirect at the end of an OAuth authorization on 127.0.0.1, on a port
// the system picks. It listens only while an attempt runs and answers the browser with a short
// page that sends the user back to the app.
class LoopbackRedirectReceiver
{
public:
    explicit LoopbackRedirectReceiver(QString answerPageHtml);
    ~LoopbackRedirectReceiver();

    // Throws GoogleSignInError when no loopback port can be opened.
    void listen();
    QUrl redirectUri() const;
    bool isListening() const { return m_server.isListening(); }

    // The query of the first request that carries "code", "error" or "state". Requests without them
    // (a browser's favicon fetch) get 404 and the wait goes on. Throws GoogleSignInError when
    // nothing arrives before the deadline.
    QCoro::Task<QUrlQuery> waitForRedirect(std::chrono::milliseconds timeout);
    void close();

private:
    QCoro::Task<std::optional<QUrlQuery>> readOneRequest(QTcpSocket *socket, std::chrono::milliseconds timeout);

    QTcpServer m_server;
    QString m_answerPage;
};

} // namespace corvane
