#pragma once

#include "data/server_pod/server_pod_api_core.h"
#include "protocol/entities/authorization.h"

namespace corvane {

// The session calls of the application server. It has no before-request hook: these calls are
// the session's own.
class ServerPodAuthProvider : public ServerPodApiCore
{
public:
    using ServerPodApiCore::ServerPodApiCore;

    virtual QCoro::Task<protocol::UserRole> login(const protocol::LoginInput &input);
    virtual QCoro::Task<protocol::UserRole> refreshToken(const protocol::RefreshTokenInput &input);
    virtual QCoro::Task<> logout();
};

} // namespace corvane
