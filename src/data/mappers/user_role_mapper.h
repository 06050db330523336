#pragma once

#include "domain/user_role.h"
#include "protocol/entities/authorization.h"

namespace corvane {

struct UserRoleMapper
{
    // The server's administrator is an administrator here; every other role is a plain user.
    static domain::UserRole fromEntity(protocol::UserRole role)
    {
        return role == protocol::UserRole::admin ? domain::UserRole::admin : domain::UserRole::user;
    }
};

} // namespace corvane
