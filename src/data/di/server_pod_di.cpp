#include "data/di/server_pod_di.h"

#include "core/config/app_config.h"
#include "core/errors/error_handler.h"
#include "core/registry/registry.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "protocol/key_provider.h"

namespace corvane {

void ServerPodDI::setup(Registry &registry)
{
    // The key provider (the session store's key manager) is registered with the preferences.
    Registry *r = &registry;
    registry.registerAfter<ServerPodClientProvider>(
        {typeid(protocol::AuthenticationKeyProvider), typeid(AppConfig)}, [r] {
            return std::make_shared<ServerPodClientProvider>(r->get<AppConfig>()->serverPodUrl,
                                                             r->get<protocol::AuthenticationKeyProvider>());
        });
    // ErrorHandler is registered earlier in the same start-up; it is looked up, not awaited.
    registry.registerAfter<ServerPodAuthProvider>({typeid(ServerPodClientProvider)}, [r] {
        return std::make_shared<ServerPodAuthProvider>(r->get<ServerPodClientProvider>(), r->get<ErrorHandler>());
    });
    registry.registerAfter<ServerPodProvider>({typeid(ServerPodClientProvider)}, [r] {
        return std::make_shared<ServerPodProvider>(r->get<ServerPodClientProvider>(), r->get<ErrorHandler>());
    });
}

} // namespace corvane
