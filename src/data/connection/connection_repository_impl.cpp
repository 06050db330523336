/*
 * Combines three live sources, the pushed entity, the streaming status and the connectivity, into
 * one stream of connection events. Each new set of latest values goes through combine(), which
 * maps a device status only while the socket is connected and compares it with the last one seen.
 * A changed status is remembered, and an insecure one also raises a local notification. An
 * exception on that path becomes an event carrying the error.
 */
#include "data/connection/connection_repository_impl.h"

#include "core/connectivity/internet_connection_manager.h"
#include "data/connection/connection_data_mapper.h"
#include "data/notifications/app_local_notification.h"
#include "data/notifications/local_notification_repository.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "protocol/entities/devices.h"
#include "protocol/entities/root.h"

namespace corvane {

using domain::DeviceConnectionData;
using domain::DeviceConnectionDataEvent;
using domain::ServerConnectionStatus;
using protocol::StreamingStatus;

namespace {
ServerConnectionStatus toServerConnectionStatus(StreamingStatus status)
{
    switch (status) {
    case StreamingStatus::connected:
        return ServerConnectionStatus::connected;
    case StreamingStatus::connecting:
        return ServerConnectionStatus::connecting;
    case StreamingStatus::disconnected:
        return ServerConnectionStatus::disconnected;
    case StreamingStatus::waitingToRetry:
        return ServerConnectionStatus::waitingToRetry;
    }
    // The switch has no default, so the compiler can warn about a new enumerator; a value outside
    // the enumeration counts as disconnected.
    return ServerConnectionStatus::disconnected;
}
} // namespace

ConnectionRepositoryImpl::ConnectionRepositoryImpl(
    std::shared_ptr<ServerPodWebSocketProvider> webSocketProvider,
    std::shared_ptr<InternetConnectionManager> connectionManager,
    std::shared_ptr<LocalNotificationRepository> localNotificationRepository)
    : m_webSocketProvider(std::move(webSocketProvider))
    , m_connectionManager(std::move(connectionManager))
    , m_localNotificationRepository(std::move(localNotificationRepository))
{
}

ValueStream<DeviceConnectionDataEvent> ConnectionRepositoryImpl::observeConnectionData()
{
    // weak_from_this() yields an empty pointer unless a shared_ptr already owns the object, and
    // every event would then be blank.
    std::weak_ptr<ConnectionRepositoryImpl> weak = weak_from_this();
    return combineLatest(
        [weak](const WebSocketEndpoint::Entity &entity, const StreamingStatus &status,
               const ConnectivityKind &kind) -> DeviceConnectionDataEvent {
            auto self = weak.lock();
            if (!self)
                return {};
            // A failure takes the place of its record; the stream itself goes on.
            try {
                return {self->combine(entity, status, kind), {}};
            } catch (...) {
                return {std::nullopt, std::current_exception()};
            }
        },
        m_webSocketProvider->onDeviceConnectionStatusChanged(), m_webSocketProvider->onConnectionStatusChanged(),
        m_connectionManager->onConnectivityChanged());
}

DeviceConnectionData ConnectionRepositoryImpl::combine(const WebSocketEndpoint::Entity &entity, StreamingStatus status,
                                                       ConnectivityKind kind)
{
    DeviceConnectionData data;
    data.connectivity = kind;
    data.serverConnectionStatus = toServerConnectionStatus(status);
    data.isServerException = entity && entity->is<protocol::ServerException>();
    const auto *pushed = entity ? entity->as<protocol::DeviceConnectionStatus>() : nullptr;
    // A status held from before a drop is ignored until the socket is connected again.
    // m_lastConnectionData stays as it was meanwhile, so the same status after a reconnect is not
    // reported as changed.
    if (pushed && status == StreamingStatus::connected) {
        data.connectionData = ConnectionDataMapper::fromEntity(*pushed);
        data.isConnectionDataChanged = checkConnectionDataChanged(*data.connectionData);
    }
    return data;
}

bool ConnectionRepositoryImpl::checkConnectionDataChanged(const domain::ConnectionData &data)
{
    // An empty optional equals no value, so the first status counts as a change. For insecure A, A
    // again, secure B, then A, the results are true, false, true, true, with two notifications.
    if (m_lastConnectionData == data)
        return false;
    // Stored first: a status whose notification failed is not announced later either.
    m_lastConnectionData = data;
    if (!data.isSecure)
        notifyConnectionUnsecure();
    return true;
}

void ConnectionRepositoryImpl::notifyConnectionUnsecure()
{
    m_localNotificationRepository->showNotification(AppLocalNotification::notSecureConnection());
}

} // namespace corvane
