#pragma once

#include "domain/user/user.h"

#include <QCoroTask>

namespace corvane {

class UserProvider
{
public:
    virtual ~UserProvider() = default;
    // The signed-in user's profile from the server ("employee.me").
    virtual QCoro::Task<domain::User> fetchUser() = 0;
};

} // namespace corvane
