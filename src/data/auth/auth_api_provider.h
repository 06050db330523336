#pragma once

#include "data/auth/google_account.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace corvane {

class GoogleSignInProvider;

// The Google step of signing in and out. Every sign-in starts signed out, so Google shows its
// account choice.
class AuthApiProvider
{
public:
    virtual ~AuthApiProvider() = default;
    virtual QCoro::Task<std::optional<GoogleAccount>> signIn() = 0;
    virtual QCoro::Task<> logOut() = 0;
};

class AuthApiProviderImpl : public AuthApiProvider
{
public:
    explicit AuthApiProviderImpl(std::shared_ptr<GoogleSignInProvider> google)
        : m_google(std::move(google))
    {
    }

    QCoro::Task<std::optional<GoogleAccount>> signIn() override;
    QCoro::Task<> logOut() override;

private:
    std::shared_ptr<GoogleSignInProvider> m_google;
};

} // namespace corvane
