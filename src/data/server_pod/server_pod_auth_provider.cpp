/*
 * Runs the login, token refresh and logout calls through safeRequest, which turns their failures
 * into application errors. Inputs are copied into the lambda, so the caller's reference need not
 * outlive the pending call.
 */
#include "data/server_pod/server_pod_auth_provider.h"

#include "protocol/client/module_callers.h"

namespace corvane {

QCoro::Task<protocol::UserRole> ServerPodAuthProvider::login(const protocol::LoginInput &input)
{
    return safeRequest<protocol::UserRole>([this, input] { return client().modules().auth.login.call(input); });
}

QCoro::Task<protocol::UserRole> ServerPodAuthProvider::refreshToken(const protocol::RefreshTokenInput &input)
{
    return safeRequest<protocol::UserRole>([this, input] { return client().modules().auth.refreshToken.call(input); });
}

QCoro::Task<> ServerPodAuthProvider::logout()
{
    return safeRequest<void>([this] { return client().modules().auth.logout.call(); });
}

} // namespace corvane
