#pragma once

#include "core/streams/value_stream.h"
#include "data/streaming/streaming_connection_handler_state.h"
#include "data/streaming/streaming_retry_timing.h"
#include "data/streaming/streaming_session_hooks.h"
#include "protocol/streaming_status.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvane {

class InternetConnectionManager;
class ServerPodClientProvider;
class StreamingConnectionHandler;
class SystemResumeManager;
class VpnConnectionManager;

namespace protocol {
class Client;
}

// Supervises the one streaming connection of the signed-in user: opens it on demand, has it
// retried after every drop and re-established when a VPN adapter comes or goes while the network
// is present. The flags `isConnecting` and `isConnected` keep overlapping connects from stacking.
//
// Owned through a std::shared_ptr (its background work holds it weakly).
class ServerPodWebSocketProviderCore : public std::enable_shared_from_this<ServerPodWebSocketProviderCore>
{
public:
    ServerPodWebSocketProviderCore(std::shared_ptr<ServerPodClientProvider> clientProvider,
                                   std::shared_ptr<InternetConnectionManager> connectionManager,
                                   std::shared_ptr<VpnConnectionManager> vpn = {}, StreamingRetryTiming timing = {});
    virtual ~ServerPodWebSocketProviderCore();
    ServerPodWebSocketProviderCore(const ServerPodWebSocketProviderCore &) = delete;
    ServerPodWebSocketProviderCore &operator=(const ServerPodWebSocketProviderCore &) = delete;

    // The connection's status; a new listener first receives the current one.
    ValueStream<protocol::StreamingStatus> onConnectionStatusChanged() const { return m_connectionStatusSubject; }

    // The session every opening is checked against; without it the connection opens with
    // whatever key is stored.
    void setSessionHooks(StreamingSessionHooks hooks) { m_sessionHooks = std::move(hooks); }

    // Starts connecting, without waiting, unless connected or already connecting.
    void attachToStreamingServer();
    QCoro::Task<> connectWebSocket();
    QCoro::Task<> reconnectWebSocket();
    QCoro::Task<> disconnectWebSocket();
    // Replaces an established or retrying connection at once: the old socket is dropped without a
    // closing handshake and a new one opens without the retry count-down. Nothing happens before
    // the first attachment.
    QCoro::Task<> reestablishWebSocket();
    // Every wake-up from sleep re-establishes the connection (it rarely survives one).
    void watchSystemResume(SystemResumeManager &resume);

    virtual void onWebSocketConnected();
    virtual void onWebSocketDisconnected();
    // Closes the connection in the background, stops watching and closes the status stream.
    virtual void dispose();

    bool isConnecting() const { return m_isConnecting; }
    bool isConnected() const { return m_isConnected; }
    std::optional<bool> lastVpnActive() const { return m_lastVpnActive; }

protected:
    protocol::Client &client() const;
    bool isDisposed() const { return m_disposed; }

private:
    void initializeStreamingConnectionHandler();
    void initializeVpnConnectionListener();
    void onHandlerState(const StreamingConnectionHandlerState &state);
    QCoro::Task<bool> hasNetwork() const;
    static QCoro::Task<> checkVpn(std::weak_ptr<ServerPodWebSocketProviderCore> weak);
    static QCoro::Task<> reestablishAfterResume(std::weak_ptr<ServerPodWebSocketProviderCore> weak);
    static QCoro::Task<> connectWebSocketGuarded(std::weak_ptr<ServerPodWebSocketProviderCore> weak);

    std::shared_ptr<ServerPodClientProvider> m_clientProvider;
    std::shared_ptr<InternetConnectionManager> m_connectionManager;
    std::shared_ptr<VpnConnectionManager> m_vpn;
    StreamingRetryTiming m_timing;
    StreamingSessionHooks m_sessionHooks;
    Subscription m_vpnSubscription;
    Subscription m_resumeSubscription;
    std::optional<bool> m_lastVpnActive;
    ValueStream<protocol::StreamingStatus> m_connectionStatusSubject{protocol::StreamingStatus::disconnected};
    bool m_statusClosed = false;
    bool m_isConnecting = false;
    bool m_isConnected = false;
    bool m_disposed = false;
    std::unique_ptr<StreamingConnectionHandler> m_streamingConnectionHandler;
};

} // namespace corvane
