/*
 * Registers the session API provider, the session repository and three use cases for the user's
 * role. Building the repository also installs a hook on ServerPodProvider, which ties the server's
 * data calls to the repository's session check. The hook refers to the repository weakly and
 * answers false through sessionGone() once it no longer exists.
 */
#include "data/di/session_di.h"

#include "core/config/app_config.h"
#include "core/errors/error_handler.h"
#include "core/registry/registry.h"
#include "data/keycloak/keycloak_api_provider.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "data/session/session_api_provider_impl.h"
#include "data/session/session_repository_impl.h"
#include "domain/session/get_current_user_role_use_case.h"
#include "domain/session/observe_user_role_use_case.h"
#include "domain/session/remove_admin_role_use_case.h"

namespace corvane {

void SessionDI::setup(Registry &registry)
{
    Registry *r = &registry;
    // AppConfig and ErrorHandler are looked up without being listed, so they must be available
    // once ServerPodAuthProvider is ready.
    registry.registerAfter<SessionApiProvider>({typeid(ServerPodAuthProvider)}, [r] {
        return std::make_shared<SessionApiProviderImpl>(r->get<AppConfig>()->apiUrl, r->get<ServerPodAuthProvider>(),
                                                        r->get<ErrorHandler>());
    });
    // Everything the builder reads is listed, not only what the session API needs.
    registry.registerAfter<domain::SessionRepository>(
        {typeid(SessionApiProvider), typeid(SharedPreferencesProvider), typeid(ServerPodClientProvider),
         typeid(ServerPodProvider), typeid(KeycloakApiProvider)},
        [r] {
            auto repository = std::make_shared<SessionRepositoryImpl>(
                r->get<KeycloakApiProvider>(), r->get<ServerPodClientProvider>(), r->get<SessionApiProvider>(),
                r->get<SharedPreferencesProvider>());
            // Every data call of the application server first checks (and renews) the session.
            std::weak_ptr<SessionRepositoryImpl> weak = repository;
            // ServerPodProvider keeps this hook, so a strong capture would keep the repository
            // alive for as long as the hook is set. Setting it inside the builder means the check
            // is in place before anyone receives the repository.
            r->get<ServerPodProvider>()->setBeforeRequestHook(std::function<QCoro::Task<bool>()>([weak] {
                if (auto strong = weak.lock())
                    return strong->isSessionValid();
                return QCoro::Task<bool>(SessionDI::sessionGone());
            }));
            return repository;
        });
    // The use cases fetch the repository when they are built, so they can be requested only after
    // it is ready.
    registry.registerFactory<domain::GetCurrentUserRoleUseCase>(
        [r] { return std::make_shared<domain::GetCurrentUserRoleUseCase>(r->get<domain::SessionRepository>()); });
    registry.registerFactory<domain::ObserveUserRoleUseCase>(
        [r] { return std::make_shared<domain::ObserveUserRoleUseCase>(r->get<domain::SessionRepository>()); });
    registry.registerFactory<domain::RemoveAdminRoleUseCase>(
        [r] { return std::make_shared<domain::RemoveAdminRoleUseCase>(r->get<domain::SessionRepository>()); });
}

// Nothing is awaited here: the coroutine wraps a plain false in a task, so a hook can return it
// where a real check would go. WebSocketsDI uses it in the same way for its check and renew hooks.
QCoro::Task<bool> SessionDI::sessionGone()
{
    co_return false;
}

} // namespace corvane
