#pragma once

#include "domain/device/device.h"
#include "domain/device/device_session.h"

namespace corvane::domain {

// A session together with the device it ran on.
struct UserSessionWithDevice
{
    DeviceSession userSession;
    Device device;

    bool operator==(const UserSessionWithDevice &) const = default;
};

} // namespace corvane::domain
