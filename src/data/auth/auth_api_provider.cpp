/*
 * Puts a sign-out before each Google sign-in and awaits it, so a failing sign-out prevents the
 * sign-in.
 */
#include "data/auth/auth_api_provider.h"

#include "data/auth/google_sign_in_provider.h"

namespace corvane {

QCoro::Task<std::optional<GoogleAccount>> AuthApiProviderImpl::signIn()
{
    co_await m_google->signOut();
    co_return co_await m_google->signIn();
}

QCoro::Task<> AuthApiProviderImpl::logOut()
{
    co_await m_google->signOut();
}

} // namespace corvane
