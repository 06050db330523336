#pragma once

#include "domain/device/user_security_status.h"
#include "domain/user/user.h"

namespace corvane::domain {

// One row of the employee list: the person and their standing over all their devices.
struct EmployeeStatus
{
    User user;
    UserSecurityStatus securityStatus;

    bool operator==(const EmployeeStatus &) const = default;
};

} // namespace corvane::domain
