/*
 * Registers the user provider before login, and the user repository with its two use cases after
 * login. The provider therefore belongs to the lower scope, while the repository goes away with
 * the scope of the signed-in user.
 */
#include "data/di/user_di.h"

#include "core/registry/registry.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "data/user/user_provider_impl.h"
#include "data/user/user_repository_impl.h"
#include "domain/user/get_current_user_use_case.h"
#include "domain/user/observe_user_use_case.h"

namespace corvane {

void UserDI::setupPreAuth(Registry &registry)
{
    Registry *r = &registry;
    // Waiting for ServerPodProvider lets the builder fetch it directly.
    registry.registerAfter<UserProvider>(
        {typeid(ServerPodProvider)}, [r] { return std::make_shared<UserProviderImpl>(r->get<ServerPodProvider>()); });
}

void UserDI::setupPostAuth(Registry &registry)
{
    Registry *r = &registry;
    registry.registerAfter<domain::UserRepository>({typeid(UserProvider), typeid(SharedPreferencesProvider)}, [r] {
        return std::make_shared<UserRepositoryImpl>(r->get<SharedPreferencesProvider>());
    });
    // Both use cases take the repository from the registry when they are built, so they are usable
    // once the registration above has completed.
    registry.registerFactory<domain::GetCurrentUserUseCase>(
        [r] { return std::make_shared<domain::GetCurrentUserUseCase>(r->get<domain::UserRepository>()); });
    registry.registerFactory<domain::ObserveUserUseCase>(
        [r] { return std::make_shared<domain::ObserveUserUseCase>(r->get<domain::UserRepository>()); });
}

} // namespace corvane
