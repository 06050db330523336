/*
 * Ties the user-fetching interface to a server pod provider, whose ownership is shared for as long
 * as this object lives.
 */
#pragma once

#include "data/user/user_provider.h"

#include <memory>

namespace corvane {

class ServerPodProvider;

class UserProviderImpl : public UserProvider
{
public:
    explicit UserProviderImpl(std::shared_ptr<ServerPodProvider> serverPod)
        : m_serverPod(std::move(serverPod))
    {
    }
    QCoro::Task<domain::User> fetchUser() override;

private:
    std::shared_ptr<ServerPodProvider> m_serverPod;
};

} // namespace corvane
