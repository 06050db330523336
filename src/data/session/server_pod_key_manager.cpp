/*
 * Answers each key request by reading the stored session again and returning its access token, or
 * no key when there is no session. A failed read reaches the caller as an exception.
 */
#include "data/session/server_pod_key_manager.h"

#include "data/preferences/shared_preferences_provider.h"

namespace corvane {

ServerPodKeyManager::ServerPodKeyManager(std::shared_ptr<SharedPreferencesProvider> preferences)
    : m_preferences(std::move(preferences))
{
}

QCoro::Task<std::optional<QString>> ServerPodKeyManager::get()
{
    const auto session = co_await m_preferences->getSession();
    if (!session)
        co_return std::nullopt;
    co_return session->accessToken;
}

} // namespace corvane
