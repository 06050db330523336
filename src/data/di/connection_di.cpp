/*
 * Registers the connection repository and the use case that observes it. The repository waits for
 * the web socket provider and the local notification repository, and the use case takes the
 * repository from the registry when it is built.
 */
#include "data/di/connection_di.h"

#include "core/connectivity/internet_connection_manager.h"
#include "core/registry/registry.h"
#include "data/connection/connection_repository_impl.h"
#include "data/notifications/local_notification_repository.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "domain/connection/observe_connection_data_use_case.h"

namespace corvane {

void ConnectionDI::setup(Registry &registry)
{
    Registry *r = &registry;
    registry.registerAfter<domain::ConnectionRepository>(
        {typeid(ServerPodWebSocketProvider), typeid(LocalNotificationRepository)}, [r] {
            // InternetConnectionManager is fetched here without being in the dependency list, so
            // it must already be available when this builder runs.
            return std::make_shared<ConnectionRepositoryImpl>(r->get<ServerPodWebSocketProvider>(),
                                                              r->get<InternetConnectionManager>(),
                                                              r->get<LocalNotificationRepository>());
        });
    registry.registerFactory<domain::ObserveConnectionDataUseCase>(
        [r] { return std::make_shared<domain::ObserveConnectionDataUseCase>(r->get<domain::ConnectionRepository>()); });
}

} // namespace corvane
