/*
 * Wires the authentication services into the registry. setupPreAuth() registers the chain that
 * signing in needs: Google sign-in, then the API provider built on it, then the repository, then
 * the use cases. setupPostAuth() adds logging out, which relies on that repository. The factories
 * run later and fetch their dependencies from the registry at that point.
 */
#include "data/di/auth_di.h"

#include "core/config/app_config.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "data/auth/auth_api_provider.h"
#include "data/auth/auth_repository_impl.h"
#include "data/auth/google_sign_in_provider_impl.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/user/user_provider.h"
#include "domain/auth/is_authorized_use_case.h"
#include "domain/auth/log_out_use_case.h"
#include "domain/auth/sign_in_use_case.h"
#include "domain/session/session_repository.h"
#include "platform/url_launcher.h"

namespace corvane {

namespace {
// Completes only after initialise() has finished, so services waiting for this type never receive
// a half-prepared provider. The settings come by value because the coroutine may outlive the
// caller's copy.
QCoro::Task<std::shared_ptr<GoogleSignInProvider>> createGoogleSignIn(GoogleSignInSettings settings)
{
    auto provider = std::make_shared<GoogleSignInProviderImpl>(std::move(settings));
    co_await provider->initialise();
    co_return provider;
}
} // namespace

void AuthDI::setupPreAuth(Registry &registry)
{
    const auto config = registry.get<AppConfig>();
    GoogleSignInSettings google;
    google.authorizationEndpoint = QUrl(config->googleAuthorizationEndpoint);
    google.tokenEndpoint = QUrl(config->googleTokenEndpoint);
    google.clientId = config->googleClientId;
    google.clientSecret = config->googleClientSecret;
    google.openBrowser = [](const QUrl &url) { return platform::openUrlInBrowser(url); };
    registry.registerAsync<GoogleSignInProvider>([google] { return createGoogleSignIn(google); });

    // The factories keep this pointer after the function returns, so the registry must outlive
    // them and stay at the same address.
    Registry *r = &registry;
    registry.registerAfter<AuthApiProvider>({typeid(GoogleSignInProvider)}, [r] {
        return std::make_shared<AuthApiProviderImpl>(r->get<GoogleSignInProvider>());
    });
    // The list names each type the factory fetches. Keep the two in step when adding a dependency,
    // or the factory may run before it is ready.
    registry.registerAfter<domain::AuthRepository>(
        {typeid(domain::SessionRepository), typeid(AuthApiProvider), typeid(SharedPreferencesProvider),
         typeid(UserProvider)},
        [r] {
            return std::make_shared<AuthRepositoryImpl>(r->get<SharedPreferencesProvider>(), r->get<AuthApiProvider>(),
                                                        r->get<domain::SessionRepository>(), r->get<UserProvider>());
        });
    registry.registerFactory<domain::IsAuthorizedUseCase>(
        [r] { return std::make_shared<domain::IsAuthorizedUseCase>(r->get<domain::AuthRepository>()); });
    registry.registerFactory<domain::SignInUseCase>(
        [r] { return std::make_shared<domain::SignInUseCase>(r->get<domain::AuthRepository>()); });
}

void AuthDI::setupPostAuth(Registry &registry)
{
    Registry *r = &registry;
    // Only the repository is waited for; the navigator and the scopes must already be obtainable
    // when this factory runs.
    registry.registerAfter<domain::LogOutUseCase>({typeid(domain::AuthRepository)}, [r] {
        return std::make_shared<domain::LogOutUseCase>(r->get<domain::AuthRepository>(), r->get<AuthZoneNavigator>(),
                                                       r->get<AppScopes>());
    });
}

} // namespace corvane
