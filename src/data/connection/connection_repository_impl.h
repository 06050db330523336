#pragma once

#include "core/connectivity/connectivity_kind.h"
#include "data/streaming/web_socket_endpoint.h"
#include "domain/connection/connection_repository.h"
#include "protocol/streaming_status.h"

#include <memory>
#include <optional>

namespace corvane {

class InternetConnectionManager;
class LocalNotificationRepository;
class ServerPodWebSocketProvider;

// Merges the latest pushed device status, the streaming status and the connectivity into
// connection records, and announces each newly seen insecure status with an OS notification.
// Owned through a std::shared_ptr (the streams it hands out hold it weakly).
class ConnectionRepositoryImpl : public domain::ConnectionRepository,
                                 public std::enable_shared_from_this<ConnectionRepositoryImpl>
{
public:
    ConnectionRepositoryImpl(std::shared_ptr<ServerPodWebSocketProvider> webSocketProvider,
                             std::shared_ptr<InternetConnectionManager> connectionManager,
                             std::shared_ptr<LocalNotificationRepository> localNotificationRepository);

    ValueStream<domain::DeviceConnectionDataEvent> observeConnectionData() override;

    // The combination of one set of latest values. Raises what showing the notification raised.
    domain::DeviceConnectionData combine(const WebSocketEndpoint::Entity &entity, protocol::StreamingStatus status,
                                         ConnectivityKind kind);

private:
    // Shared by every stream handed out: the first to see a new status reports the change.
    bool checkConnectionDataChanged(const domain::ConnectionData &data);
    void notifyConnectionUnsecure();

    std::shared_ptr<ServerPodWebSocketProvider> m_webSocketProvider;
    std::shared_ptr<InternetConnectionManager> m_connectionManager;
    std::shared_ptr<LocalNotificationRepository> m_localNotificationRepository;
    std::optional<domain::ConnectionData> m_lastConnectionData;
};

} // namespace corvane
