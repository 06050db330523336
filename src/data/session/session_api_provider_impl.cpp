/*
 * Translates session operations into calls of the authorization provider: the token pair is packed
 * into a wire input, and the role that comes back is mapped to the application's own. Failures
 * pass through uncaught, so a role is returned only after the server has accepted the call.
 */
#include "data/session/session_api_provider_impl.h"

#include "data/mappers/user_role_mapper.h"
#include "data/server_pod/server_pod_auth_provider.h"

namespace corvane {

SessionApiProviderImpl::SessionApiProviderImpl(QString apiUrl, std::shared_ptr<ServerPodAuthProvider> authProvider,
                                               std::shared_ptr<ErrorHandler> errorHandler)
    : ApiProviderCore(std::move(apiUrl), std::move(errorHandler))
    , m_authProvider(std::move(authProvider))
{
}

QCoro::Task<domain::UserRole> SessionApiProviderImpl::startSession(protocol::DeviceInfo deviceInfo,
                                                                   KeycloakSession session)
{
    // The access token comes first, then the refresh token. The input is a local of the coroutine,
    // so the reference given to login stays valid while it is awaited.
    const protocol::LoginInput input{session.accessToken, session.refreshToken, std::move(deviceInfo)};
    co_return UserRoleMapper::fromEntity(co_await m_authProvider->login(input));
}

QCoro::Task<domain::UserRole> SessionApiProviderImpl::refreshSession(KeycloakSession session)
{
    const protocol::RefreshTokenInput input{session.accessToken, session.refreshToken};
    co_return UserRoleMapper::fromEntity(co_await m_authProvider->refreshToken(input));
}

QCoro::Task<> SessionApiProviderImpl::endSession()
{
    co_await m_authProvider->logout();
}

} // namespace corvane
