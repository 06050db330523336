/*
 * Declares the conversion of a protocol user into the flat domain user.
 */
#pragma once

#include "domain/user/user.h"

namespace corvane::protocol {
struct User;
}

namespace corvane {

struct UserMapper
{
    static domain::User fromEntity(const protocol::User &entity);
};

} // namespace corvane
