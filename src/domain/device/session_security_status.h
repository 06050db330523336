#pragma once

#include "domain/connection/location.h"
#include "domain/device/security_status.h"

#include <optional>

namespace corvane::domain {

// The verdict on one connection session and where it came from. An unknown place is the empty
// location, never absent.
struct SessionSecurityStatus
{
    bool open = false;
    SecurityStatus status = SecurityStatus::undefined;
    std::optional<QString> ip;
    Location location;

    bool operator==(const SessionSecurityStatus &) const = default;
};

} // namespace corvane::domain
