/*
 * Keeps one streaming connection going by combining a replaceable connection handler, which opens
 * and retries, with triggers for VPN changes and system resume. An attachment creates the handler
 * and subscribes to connectivity; the handler's reports come back through onHandlerState, which
 * updates the flags, publishes the status and calls the virtual connect and disconnect hooks.
 * Replacing a connection means disposing of the old handler first, so that it reports nothing
 * about the socket it leaves behind. Background work takes a weak pointer and locks it again after
 * waiting.
 */
#include "data/streaming/server_pod_web_socket_provider_core.h"

#include "core/async/detach.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/power/system_resume_manager.h"
#include "core/vpn/vpn_connection_manager.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/streaming/streaming_connection_handler.h"
#include "protocol/client/client.h"

namespace corvane {

using protocol::StreamingStatus;

// A null vpn is replaced by a default manager, so m_vpn is set from here on.
ServerPodWebSocketProviderCore::ServerPodWebSocketProviderCore(
    std::shared_ptr<ServerPodClientProvider> clientProvider,
    std::shared_ptr<InternetConnectionManager> connectionManager, std::shared_ptr<VpnConnectionManager> vpn,
    StreamingRetryTiming timing)
    : m_clientProvider(std::move(clientProvider))
    , m_connectionManager(std::move(connectionManager))
    , m_vpn(vpn ? std::move(vpn) : std::make_shared<VpnConnectionManager>())
    , m_timing(timing)
{
}

ServerPodWebSocketProviderCore::~ServerPodWebSocketProviderCore() = default;

protocol::Client &ServerPodWebSocketProviderCore::client() const
{
    return m_clientProvider->client();
}

void ServerPodWebSocketProviderCore::attachToStreamingServer()
{
    if (m_disposed || m_isConnected || m_isConnecting)
        return;
    detach(connectWebSocketGuarded(weak_from_this()), QStringLiteral("connect the streaming connection"));
}

QCoro::Task<>
ServerPodWebSocketProviderCore::connectWebSocketGuarded(std::weak_ptr<ServerPodWebSocketProviderCore> weak)
{
    // Holds the provider for the length of the attempt's start only; the handler does the rest.
    if (auto self = weak.lock())
        co_await self->connectWebSocket();
}

QCoro::Task<> ServerPodWebSocketProviderCore::connectWebSocket()
{
    if (m_isConnecting || m_disposed)
        co_return;
    // Set before the first wait, so a second caller returns at once. It stays set through failed
    // attempts, since the handler goes on retrying; a connection or reestablishWebSocket clears
    // it.
    m_isConnecting = true;
    initializeStreamingConnectionHandler();
    initializeVpnConnectionListener();
    if (m_streamingConnectionHandler)
        co_await m_streamingConnectionHandler->connect();
}

QCoro::Task<> ServerPodWebSocketProviderCore::reconnectWebSocket()
{
    if (m_isConnecting || m_disposed)
        co_return;
    // Disconnecting does not suspend, so the new handler is listening before the old socket closes
    // on the next event loop turn. It finds the client still connected, opens nothing yet, then
    // sees the close and counts down to a new opening.
    co_await disconnectWebSocket();
    co_await connectWebSocket();
}

QCoro::Task<> ServerPodWebSocketProviderCore::disconnectWebSocket()
{
    // Moving the handler out leaves the member null, which makes the next connect build a fresh
    // one. The queued close hangs on the client, so it survives the handler's destruction at the
    // end of this block.
    if (auto handler = std::move(m_streamingConnectionHandler)) {
        handler->dispose();
        handler->close();
    }
    co_return;
}

QCoro::Task<> ServerPodWebSocketProviderCore::reestablishWebSocket()
{
    if (m_disposed || !m_streamingConnectionHandler)
        co_return;
    // The old handler goes first, so the drop below is nobody's cue for a count-down.
    if (auto handler = std::move(m_streamingConnectionHandler))
        handler->dispose();
    client().abortStreamingChannel();
    // The disposed handler no longer reports the drop, so the hook is called by hand; otherwise
    // the endpoints would keep the old connection's state.
    if (m_isConnected)
        onWebSocketDisconnected();
    // An attempt that was under way has just been aborted; with the flag still set,
    // connectWebSocket would return without doing anything.
    m_isConnecting = false;
    co_await connectWebSocket();
}

void ServerPodWebSocketProviderCore::watchSystemResume(SystemResumeManager &resume)
{
    const std::weak_ptr<ServerPodWebSocketProviderCore> weak = weak_from_this();
    m_resumeSubscription = resume.onResumed(
        [weak] { detach(reestablishAfterResume(weak), QStringLiteral("re-establish the streaming connection")); });
}

QCoro::Task<> ServerPodWebSocketProviderCore::reestablishAfterResume(std::weak_ptr<ServerPodWebSocketProviderCore> weak)
{
    if (auto self = weak.lock())
        co_await self->reestablishWebSocket();
}

void ServerPodWebSocketProviderCore::onWebSocketConnected()
{
    m_isConnected = true;
    m_isConnecting = false;
}

void ServerPodWebSocketProviderCore::onWebSocketDisconnected()
{
    m_isConnected = false;
}

void ServerPodWebSocketProviderCore::dispose()
{
    if (m_disposed)
        return;
    // Runs before m_disposed is set and does not suspend, so the handler is already gone when the
    // flags below change.
    detach(disconnectWebSocket(), QStringLiteral("disconnect the streaming connection"));
    m_disposed = true;
    m_vpnSubscription.cancel();
    m_resumeSubscription.cancel();
    m_statusClosed = true;
}

void ServerPodWebSocketProviderCore::initializeStreamingConnectionHandler()
{
    protocol::Client &c = client();
    // Losing the network closes the socket at once instead of waiting for a timeout.
    if (!c.hasConnectivityWatcher())
        c.attachConnectivityWatcher(m_connectionManager->onConnectivityChanged());
    if (m_streamingConnectionHandler)
        return;
    // The timing and session hooks are copied in here, so hooks set later reach only the next
    // handler.
    m_streamingConnectionHandler = std::make_unique<StreamingConnectionHandler>(
        c, [this] { return hasNetwork(); },
        // The handler lives inside this provider and reports nothing once disposed.
        [this](const StreamingConnectionHandlerState &state) { onHandlerState(state); }, m_timing, m_sessionHooks);
}

QCoro::Task<bool> ServerPodWebSocketProviderCore::hasNetwork() const
{
    // On false the handler's count stays at 0 and it asks again at every tick, so a returning
    // network is noticed within one tick.
    co_return m_connectionManager->hasInternet();
}

void ServerPodWebSocketProviderCore::onHandlerState(const StreamingConnectionHandlerState &state)
{
    const StreamingStatus previous = m_connectionStatusSubject.value().value_or(StreamingStatus::disconnected);
    const StreamingStatus status = state.status;
    // Both the published status and the flag must say "not connected", so a repeated report does
    // not set up the streams twice.
    const bool becameConnected =
        status == StreamingStatus::connected && previous != StreamingStatus::connected && !m_isConnected;
    // Waiting counts as a loss even if no connection was ever made, and it is reported per tick:
    // with a retry period of 3 ticks, the reports at 3, 2 and 1 each call the disconnect hook.
    // Overrides must therefore tolerate repeated calls.
    const bool lostConnection =
        status == StreamingStatus::waitingToRetry || (status == StreamingStatus::disconnected && m_isConnected);
    // The streams are set up for the new connection before it is announced as connected, so no
    // listener ever sees "connected" together with an entity of the previous connection.
    if (becameConnected)
        onWebSocketConnected();
    if (!m_statusClosed)
        m_connectionStatusSubject.add(status);
    // On a loss the order is the reverse: the status goes out before the streams are reset.
    if (!becameConnected && lostConnection)
        onWebSocketDisconnected();
}

void ServerPodWebSocketProviderCore::initializeVpnConnectionListener()
{
    // Every connect comes through here; cancelling first keeps it to one subscription.
    m_vpnSubscription.cancel();
    const std::weak_ptr<ServerPodWebSocketProviderCore> weak = weak_from_this();
    // The stream replays, so the current connectivity is checked at once.
    m_vpnSubscription = m_connectionManager->onConnectivityChanged().subscribe(
        [weak](const ConnectivityKind &) { detach(checkVpn(weak), QStringLiteral("check the VPN adapters")); });
}

QCoro::Task<> ServerPodWebSocketProviderCore::checkVpn(std::weak_ptr<ServerPodWebSocketProviderCore> weak)
{
    // Only the VPN manager is held across the wait, so a slow adapter check does not keep the
    // provider alive.
    std::shared_ptr<VpnConnectionManager> vpn;
    if (auto self = weak.lock())
        vpn = self->m_vpn;
    if (!vpn)
        co_return;
    const bool active = co_await vpn->isVpnActive();
    auto self = weak.lock();
    if (!self || self->m_disposed)
        co_return;
    // Only acted upon while the network is present: a change seen offline waits for its return.
    if (self->m_lastVpnActive != active && self->m_connectionManager->hasInternet()) {
        // Stored before reconnecting, because the reconnect subscribes again and the replay runs
        // this check once more; with the old value still there, it would see the same change
        // again. The first result differs from the empty optional and so also asks for a
        // reconnect, which does nothing while m_isConnecting is set.
        self->m_lastVpnActive = active;
        detach(self->reconnectWebSocket(), QStringLiteral("re-establish the streaming connection"));
    }
}

} // namespace corvane
