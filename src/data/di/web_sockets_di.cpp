#include "data/di/web_sockets_di.h"

#include "core/connectivity/internet_connection_manager.h"
#include "core/registry/registry.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/streaming/server_pod_web_socket_provider.h"

namespace corvane {

void WebSocketsDI::setup(Registry &registry)
{
    Registry *r = &registry;
    // Popping the auth scope (sign-out) closes the connection; the client itself stays.
    registry.registerAfter<ServerPodWebSocketProvider>(
        {typeid(ServerPodClientProvider)},
        [r] {
            return std::make_shared<ServerPodWebSocketProvider>(r->get<ServerPodClientProvider>(),
                                                                r->get<InternetConnectionManager>());
        },
        [](ServerPodWebSocketProvider &provider) { provider.dispose(); });
}

} // namespace corvane
