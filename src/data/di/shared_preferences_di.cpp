/*
 * Opens the preferences asynchronously and then builds the key manager on top of them. The key
 * manager is registered under the protocol's AuthenticationKeyProvider interface, the type that
 * the endpoint client's registration waits for.
 */
#include "data/di/shared_preferences_di.h"

#include "core/registry/registry.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/session/server_pod_key_manager.h"
#include "platform/data_protection.h"

namespace corvane {

namespace {
// The provider is returned after initialize() has finished, so the registry does not receive one
// that is still opening.
QCoro::Task<std::shared_ptr<SharedPreferencesProvider>> openPreferences()
{
    auto preferences = std::make_shared<SharedPreferencesProvider>(
        std::shared_ptr<platform::DataProtection>(platform::createDataProtection()));
    co_await preferences->initialize();
    co_return preferences;
}
} // namespace

void SharedPreferencesDI::setup(Registry &registry)
{
    registry.registerAsync<SharedPreferencesProvider>([] { return openPreferences(); });
    // The endpoint client's key provider.
    Registry *r = &registry;
    registry.registerAfter<protocol::AuthenticationKeyProvider>({typeid(SharedPreferencesProvider)}, [r] {
        return std::make_shared<ServerPodKeyManager>(r->get<SharedPreferencesProvider>());
    });
}

} // namespace corvane
