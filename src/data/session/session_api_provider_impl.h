#pragma once

#include "data/core/api_provider_core.h"
#include "data/session/session_api_provider.h"

namespace corvane {

class ServerPodAuthProvider;

// Sends nothing through its own HTTP client: every operation is an authorization call of the
// application server.
class SessionApiProviderImpl : public ApiProviderCore, public SessionApiProvider
{
public:
    SessionApiProviderImpl(QString apiUrl, std::shared_ptr<ServerPodAuthProvider> authProvider,
                           std::shared_ptr<ErrorHandler> errorHandler);

    QCoro::Task<domain::UserRole> startSession(protocol::DeviceInfo deviceInfo, KeycloakSession session) override;
    QCoro::Task<domain::UserRole> refreshSession(KeycloakSession session) override;
    QCoro::Task<> endSession() override;

private:
    std::shared_ptr<ServerPodAuthProvider> m_authProvider;
};

} // namespace corvane
