#pragma once

#include "domain/device/device.h"
#include "domain/device/session_security_status.h"

namespace corvane::domain {

// A device with its current standing.
struct DeviceStatus
{
    Device device;
    SecurityStatus securityStatus = SecurityStatus::undefined;
    SessionSecurityStatus lastSessionSecurityStatus;

    bool operator==(const DeviceStatus &) const = default;

    // Only a known insecure verdict counts; a device not judged yet is not flagged.
    bool isNowInsecure() const { return securityStatus == SecurityStatus::insecure; }
};

} // namespace corvane::domain
