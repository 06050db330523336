#pragma once

#include <QCoroTask>

namespace corvane::domain {

class AuthRepository
{
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<> signIn() = 0;
    // Never fails: any failure counts as not authorized.
    virtual QCoro::Task<bool> isAuthorized() = 0;
    virtual QCoro::Task<> logOut() = 0;
};

} // namespace corvane::domain
