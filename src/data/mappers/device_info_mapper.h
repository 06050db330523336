#pragma once

#include "domain/device/device_info.h"
#include "protocol/entities/devices.h"

namespace corvane {

struct DeviceInfoMapper
{
    // The wire description of this computer for the login call. The operating system is the one
    // the program was built for.
    static protocol::DeviceInfo toEntity(const domain::DeviceInfo &info);
};

} // namespace corvane
