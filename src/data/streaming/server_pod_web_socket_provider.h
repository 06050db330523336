#pragma once

#include "data/streaming/server_pod_web_socket_provider_core.h"
#include "data/streaming/web_socket_endpoint.h"

#include <vector>

namespace corvane {

// The streaming connection as the connection status sees it: its status and the latest device
// status the server pushed on "devices.deviceStatus".
class ServerPodWebSocketProvider : public ServerPodWebSocketProviderCore
{
public:
    ServerPodWebSocketProvider(std::shared_ptr<ServerPodClientProvider> clientProvider,
                               std::shared_ptr<InternetConnectionManager> connectionManager,
                               std::shared_ptr<VpnConnectionManager> vpn = {}, StreamingRetryTiming timing = {});
    ~ServerPodWebSocketProvider() override;

    // The latest pushed entity (none before the first push of a connection). The connection is
    // opened when this stream gets its first listener, not before.
    ValueStream<WebSocketEndpoint::Entity> onDeviceConnectionStatusChanged();

    void onWebSocketConnected() override;
    void onWebSocketDisconnected() override;
    void dispose() override;

private:
    void setUpStreamsOnConnect();
    void resetStreamsOnDisconnect();

    WebSocketEndpoint m_deviceConnectionStatusEndpoint;
    std::vector<WebSocketEndpoint *> m_endpoints;
    bool m_attachOnFirstListener = false;
};

} // namespace corvane
