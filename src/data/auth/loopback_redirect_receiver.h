#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <optional>

class QTcpSocket;

namespace corvane {

// Receives the browser's redirect at the end of an OAuth authorization on 127.0.0.1, on a port
// the system picks. It listens only while an attempt runs and answers the browser with a short
// page that sends the user back to the app.
//
// Any local process can connect to the port, and browsers open spare connections they may never
// use, so every connection is served on its own with a short read limit: an idle or slow one cannot
// hold up the real redirect. A connection whose other end belongs to another user of the machine is
// cut unanswered (the redirect address and its state are visible to them). Only a GET of the
// redirect path whose "state" is the attempt's own is taken; everything else is answered and ignored.
class LoopbackRedirectReceiver : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultReadLimit{5000};

    LoopbackRedirectReceiver(QString answerPageHtml, QString expectedState,
                             std::chrono::milliseconds readLimit = defaultReadLimit);
    ~LoopbackRedirectReceiver() override;

    // Throws GoogleSignInError when no loopback port can be opened.
    void listen();
    QUrl redirectUri() const;
    bool isListening() const { return m_server.isListening(); }

    // The query of the redirect that carries this attempt's state (with "code" or "error"). Throws
    // GoogleSignInError when none arrives before the deadline, GoogleSignInCancelled after cancel().
    QCoro::Task<QUrlQuery> waitForRedirect(std::chrono::milliseconds timeout);
    void close();
    // Stops listening at once; the wait ends with GoogleSignInCancelled on the next turn of the
    // event loop (the waiter may own this object, so it is not woken from inside this call).
    void cancel();

Q_SIGNALS:
    void redirectReceived();

private:
    void acceptPending();
    void readFrom(QTcpSocket *socket);
    void judge(QTcpSocket *socket, const QByteArray &head);
    void drop(QTcpSocket *socket);

    QTcpServer m_server;
    QString m_answerPage;
    QString m_expectedState;
    std::chrono::milliseconds m_readLimit;
    QHash<QTcpSocket *, QByteArray> m_pending;
    std::optional<QUrlQuery> m_result;
    bool m_cancelled = false;
};

} // namespace corvane
