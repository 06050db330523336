#pragma once

#include "domain/auth/auth_repository.h"

#include <memory>

namespace corvane {

class AuthApiProvider;
class SharedPreferencesProvider;
class UserProvider;
namespace domain {
class SessionRepository;
}

class AuthRepositoryImpl : public domain::AuthRepository
{
public:
    AuthRepositoryImpl(std::shared_ptr<SharedPreferencesProvider> preferences, std::shared_ptr<AuthApiProvider> authApi,
                       std::shared_ptr<domain::SessionRepository> session, std::shared_ptr<UserProvider> userProvider);

    // Device description → Google account → session → profile → stored user and flag.
    QCoro::Task<> signIn() override;
    // The flag, a stored user and a valid (or renewed) session; all three are evaluated.
    QCoro::Task<bool> isAuthorized() override;
    QCoro::Task<> logOut() override;

private:
    QCoro::Task<bool> evaluateAuthorized();

    std::shared_ptr<SharedPreferencesProvider> m_preferences;
    std::shared_ptr<AuthApiProvider> m_authApi;
    std::shared_ptr<domain::SessionRepository> m_session;
    std::shared_ptr<UserProvider> m_userProvider;
};

} // namespace corvane
