#pragma once

#include "protocol/key_provider.h"

#include <memory>

namespace corvane {

class SharedPreferencesProvider;

// The endpoint client's key: the access token of the session stored right now. It keeps nothing,
// so a renewed token is used from the next call on.
class ServerPodKeyManager : public protocol::AuthenticationKeyProvider
{
public:
    explicit ServerPodKeyManager(std::shared_ptr<SharedPreferencesProvider> preferences);
    QCoro::Task<std::optional<QString>> get() override;

private:
    std::shared_ptr<SharedPreferencesProvider> m_preferences;
};

} // namespace corvane
