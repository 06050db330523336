#pragma once

#include "data/streaming/streaming_connection_handler_state.h"
#include "data/streaming/streaming_retry_timing.h"
#include "data/streaming/streaming_session_hooks.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

class QTimer;

namespace corvane {

namespace protocol {
class Client;
}

// Keeps one connect cycle of the streaming connection alive: turns every status change of the
// endpoint client into the status to report, counts down after a drop and tries again, then
// keeps ticking (checking once a tick) for as long as it lives.
class StreamingConnectionHandler
{
public:
    using ShouldReconnect = std::function<QCoro::Task<bool>()>;
    using Listener = std::function<void(const StreamingConnectionHandlerState &)>;

    StreamingConnectionHandler(protocol::Client &client, ShouldReconnect shouldReconnect, Listener listener,
                               StreamingRetryTiming timing = {}, StreamingSessionHooks session = {});
    ~StreamingConnectionHandler();
    StreamingConnectionHandler(const StreamingConnectionHandler &) = delete;
    StreamingConnectionHandler &operator=(const StreamingConnectionHandler &) = delete;

    // Opens the connection unless a socket exists. Never raises: a failed attempt counts down
    // like a drop.
    QCoro::Task<> connect();
    // Lets the connection go: the socket closes in the background and no retry follows.
    void close();
    // Stops listening and ticking; nothing is reported afterwards.
    void dispose();

    int countdown() const { return m_countdown; }
    bool keepAlive() const { return m_keepAlive; }

private:
    static void closeOnNextTurn(QPointer<protocol::Client> client);
    void onConnectionStatusChanged();
    QCoro::Task<> onCountDown();
    QCoro::Task<> openChannel();
    // Opens with the session checked first; a refused key is renewed once and the opening retried.
    // False when the session is over.
    QCoro::Task<bool> openWithSession(QPointer<protocol::Client> client);
    void sessionLost();
    void startCountdownTimer();
    void cancelCountdownTimer();
    void report(protocol::StreamingStatus status);

    QPointer<protocol::Client> m_client;
    ShouldReconnect m_shouldReconnect;
    Listener m_listener;
    StreamingRetryTiming m_timing;
    StreamingSessionHooks m_session;
    bool m_sessionLost = false;
    bool m_keepAlive = false;
    int m_countdown = 0;
    std::unique_ptr<QTimer> m_countdownTimer;
    int m_listenerId = 0;
    quint64 m_statusChanges = 0;
    bool m_disposed = false;
    // Coroutines of this handler check it after every wait: the handler may be gone by then.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace corvane
