#include "data/streaming/streaming_connection_handler.h"

#include "core/async/detach.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/error_text.h"
#include "core/errors/server_call_exception.h"
#include "protocol/client/client.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcStreamingHandler, "corvane.streaming")

namespace corvane {

using protocol::StreamingStatus;

StreamingConnectionHandler::StreamingConnectionHandler(protocol::Client &client, ShouldReconnect shouldReconnect,
                                                       Listener listener, StreamingRetryTiming timing,
                                                       StreamingSessionHooks session)
    : m_client(&client)
    , m_shouldReconnect(std::move(shouldReconnect))
    , m_listener(std::move(listener))
    , m_timing(timing)
    , m_session(std::move(session))
    , m_keepAlive(client.streamingStatus() != StreamingStatus::disconnected)
{
    m_listenerId = client.addStreamingStatusListener([this] { onConnectionStatusChanged(); });
}

StreamingConnectionHandler::~StreamingConnectionHandler()
{
    dispose();
}

QCoro::Task<> StreamingConnectionHandler::connect()
{
    m_keepAlive = true;
    if (m_client && m_client->streamingStatus() == StreamingStatus::disconnected)
        co_await openChannel();
}

void StreamingConnectionHandler::close()
{
    m_keepAlive = false;
    // Without a socket or an opening there is nothing to close, and a later close could hit the
    // socket the next handler opens meanwhile.
    if (m_client &&
        (m_client->streamingStatus() != StreamingStatus::disconnected || m_client->isOpeningStreamingChannel()))
        closeOnNextTurn(m_client);
}

void StreamingConnectionHandler::closeOnNextTurn(QPointer<protocol::Client> client)
{
    // Whoever lets a handler go and starts the next one in the same breath (a VPN change) has the
    // new one listening before the socket goes, however fast the socket closes: the new handler
    // sees the close and counts down instead of missing it. A timer, not a suspended coroutine:
    // a turn that never comes (the program ends first) then leaves nothing behind, and the
    // client's end cancels it.
    QTimer::singleShot(0, client.data(), [client] {
        if (client)
            detach(client->closeStreamingChannel(), QStringLiteral("close the streaming connection"));
    });
}

void StreamingConnectionHandler::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_client)
        m_client->removeStreamingStatusListener(m_listenerId);
    cancelCountdownTimer();
}

void StreamingConnectionHandler::onConnectionStatusChanged()
{
    if (m_disposed || !m_client)
        return;
    ++m_statusChanges;
    switch (m_client->streamingStatus()) {
    case StreamingStatus::connected:
        m_countdown = 0;
        report(StreamingStatus::connected);
        break;
    case StreamingStatus::connecting:
        m_countdown = 0;
        report(StreamingStatus::connecting);
        break;
    case StreamingStatus::disconnected:
    case StreamingStatus::waitingToRetry:
        if (m_keepAlive && !m_sessionLost) {
            m_countdown = m_timing.retryPeriodTicks;
            report(StreamingStatus::waitingToRetry);
            startCountdownTimer();
        } else {
            m_countdown = 0;
            report(StreamingStatus::disconnected);
        }
        break;
    }
}

QCoro::Task<> StreamingConnectionHandler::onCountDown()
{
    const std::weak_ptr<int> life = m_life;
    // Never below zero: the handler ticks for as long as it lives.
    if (m_countdown > 0)
        --m_countdown;
    if (m_sessionLost)
        co_return;
    if (m_countdown > 0) {
        report(StreamingStatus::waitingToRetry);
    } else {
        bool reconnect = false;
        try {
            reconnect = co_await m_shouldReconnect();
        } catch (...) {
            qCWarning(lcStreamingHandler).noquote()
                << "the reconnect check failed:" << describeException(std::current_exception());
        }
        if (life.expired() || m_disposed)
            co_return;
        if (reconnect) {
            co_await openChannel();
            if (life.expired() || m_disposed)
                co_return;
        }
    }
    startCountdownTimer();
}

QCoro::Task<> StreamingConnectionHandler::openChannel()
{
    const std::weak_ptr<int> life = m_life;
    QPointer<protocol::Client> client = m_client;
    if (!client)
        co_return;
    const quint64 changesBefore = m_statusChanges;
    try {
        if (!co_await openWithSession(client)) {
            if (!life.expired() && !m_disposed)
                sessionLost();
            co_return;
        }
    } catch (...) {
        qCDebug(lcStreamingHandler).noquote()
            << "opening the streaming connection failed:" << describeException(std::current_exception());
        // A refused or unreachable server may end the attempt without any status change of the
        // client; then it is treated as the drop it is, so the next attempt follows a full
        // count-down as well.
        if (!life.expired() && !m_disposed && m_statusChanges == changesBefore && client &&
            client->streamingStatus() == StreamingStatus::disconnected)
            onConnectionStatusChanged();
    }
}

QCoro::Task<bool> StreamingConnectionHandler::openWithSession(QPointer<protocol::Client> client)
{
    const std::weak_ptr<int> life = m_life;
    if (m_session.isSet() && client && client->streamingStatus() == StreamingStatus::disconnected) {
        bool valid = true;
        try {
            valid = co_await m_session.check();
        } catch (const UnauthorizedException &) {
            valid = false;
        } catch (...) {
            // A renewal that failed for another reason (network) keeps the old key; the server's
            // answer to the opening decides.
            qCDebug(lcStreamingHandler).noquote()
                << "the session check failed:" << describeException(std::current_exception());
        }
        if (!valid)
            co_return false;
        if (life.expired() || m_disposed || !client)
            co_return true;
    }
    std::exception_ptr refusal;
    try {
        co_await client->openStreamingChannel(); // does nothing while a socket exists
    } catch (const ServerCallException &e) {
        if (e.statusCode() != 401 && e.statusCode() != 403)
            throw;
        refusal = std::current_exception();
    }
    // The handler may have been let go while the server answered (a VPN change, a sign-out): then
    // nothing of it may be read, and the refusal is the next handler's business.
    if (life.expired() || m_disposed || !client)
        co_return true;
    if (!refusal)
        co_return true;
    if (!m_session.isSet())
        std::rethrow_exception(refusal);
    qCInfo(lcStreamingHandler) << "the streaming key was refused; renewing the session once";
    bool renewed = false;
    try {
        renewed = co_await m_session.renew();
    } catch (...) {
        qCDebug(lcStreamingHandler).noquote() << "renewing failed:" << describeException(std::current_exception());
        renewed = true; // not a refusal: the count-down tries again
    }
    if (!renewed)
        co_return false;
    if (life.expired() || m_disposed || !client)
        co_return true;
    try {
        co_await client->openStreamingChannel();
    } catch (const ServerCallException &e) {
        // Refused again straight after a renewal: the server will not take this session.
        if (e.statusCode() == 401 || e.statusCode() == 403)
            co_return false;
        throw;
    }
    co_return true;
}

void StreamingConnectionHandler::sessionLost()
{
    if (m_sessionLost)
        return;
    m_sessionLost = true;
    m_keepAlive = false;
    cancelCountdownTimer();
    report(StreamingStatus::disconnected);
    qCInfo(lcStreamingHandler) << "the session cannot be renewed; the streaming connection stops";
    // The reaction (leaving for the sign-in page) drops the scope that owns this handler: it runs
    // from the event loop, never from inside the handler.
    if (m_session.lost)
        QTimer::singleShot(0, QCoreApplication::instance(), m_session.lost);
}

void StreamingConnectionHandler::startCountdownTimer()
{
    if (m_disposed || m_sessionLost)
        return;
    cancelCountdownTimer();
    m_countdownTimer = std::make_unique<QTimer>();
    m_countdownTimer->setSingleShot(true);
    QTimer *timer = m_countdownTimer.get();
    // The timer dies with the handler, so `this` is alive whenever it fires.
    QObject::connect(timer, &QTimer::timeout, timer,
                     [this] { detach(onCountDown(), QStringLiteral("streaming count-down")); });
    timer->start(m_timing.tick);
}

void StreamingConnectionHandler::cancelCountdownTimer()
{
    if (!m_countdownTimer)
        return;
    m_countdownTimer->stop();
    // The timer may be the one whose timeout is running right now: delete it later.
    m_countdownTimer.release()->deleteLater();
}

void StreamingConnectionHandler::report(StreamingStatus status)
{
    if (!m_disposed && m_listener)
        m_listener(StreamingConnectionHandlerState{status});
}

} // namespace corvane
