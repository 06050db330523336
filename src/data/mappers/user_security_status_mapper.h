/*
 * Declares the conversion of a user's overall and per-session security status to the domain.
 */
#pragma once

#include "domain/device/user_security_status.h"

namespace corvane {

namespace protocol {
struct UserSecurityStatus;
}

struct UserSecurityStatusMapper
{
    static domain::UserSecurityStatus fromEntity(const protocol::UserSecurityStatus &entity);
};

} // namespace corvane
