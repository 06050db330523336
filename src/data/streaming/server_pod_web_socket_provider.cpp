/*
 * Adds the device status endpoint to the core streaming connection and ties its listening to that
 * connection's life. The first listener of the status stream triggers the attachment. From then on
 * the core calls the connect and disconnect hooks overridden here, which start listening on each
 * listed endpoint or reset it.
 */
#include "data/streaming/server_pod_web_socket_provider.h"

#include "data/server_pod/server_pod_client_provider.h"
#include "protocol/client/client.h"
#include "protocol/client/module_callers.h"

namespace corvane {

// The client provider is copied into the base, not moved, because the next initializer still reads
// it. The list points at a member of this object, not at a copy.
ServerPodWebSocketProvider::ServerPodWebSocketProvider(std::shared_ptr<ServerPodClientProvider> clientProvider,
                                                       std::shared_ptr<InternetConnectionManager> connectionManager,
                                                       std::shared_ptr<VpnConnectionManager> vpn,
                                                       StreamingRetryTiming timing)
    : ServerPodWebSocketProviderCore(clientProvider, std::move(connectionManager), std::move(vpn), timing)
    , m_deviceConnectionStatusEndpoint(clientProvider->client().modules().device.deviceStatus)
    , m_endpoints{&m_deviceConnectionStatusEndpoint}
{
}

ServerPodWebSocketProvider::~ServerPodWebSocketProvider() = default;

ValueStream<WebSocketEndpoint::Entity> ServerPodWebSocketProvider::onDeviceConnectionStatusChanged()
{
    ValueStream<WebSocketEndpoint::Entity> stream = m_deviceConnectionStatusEndpoint.onChanged();
    // The exchange returns the old flag, so only the first call installs the hook; later calls
    // just hand out the stream.
    if (!std::exchange(m_attachOnFirstListener, true)) {
        // Asking for the stream is not yet reading it: the connection opens with the first
        // listener. The stream may outlive this provider, hence the weak hold.
        std::weak_ptr<ServerPodWebSocketProviderCore> weak = weak_from_this();
        stream.setOnFirstListener([weak] {
            if (auto self = weak.lock())
                self->attachToStreamingServer();
        });
    }
    return stream;
}

void ServerPodWebSocketProvider::onWebSocketConnected()
{
    // The base goes first, so isConnected is already true when the endpoints start listening.
    ServerPodWebSocketProviderCore::onWebSocketConnected();
    setUpStreamsOnConnect();
}

void ServerPodWebSocketProvider::onWebSocketDisconnected()
{
    ServerPodWebSocketProviderCore::onWebSocketDisconnected();
    resetStreamsOnDisconnect();
}

void ServerPodWebSocketProvider::dispose()
{
    // The endpoints are let go before the base closes the connection they listen on.
    for (WebSocketEndpoint *endpoint : m_endpoints)
        endpoint->dispose();
    ServerPodWebSocketProviderCore::dispose();
}

void ServerPodWebSocketProvider::setUpStreamsOnConnect()
{
    for (WebSocketEndpoint *endpoint : m_endpoints)
        endpoint->setUpListener();
}

void ServerPodWebSocketProvider::resetStreamsOnDisconnect()
{
    for (WebSocketEndpoint *endpoint : m_endpoints)
        endpoint->reset();
}

} // namespace corvane
