#pragma once

#include "domain/device/device.h"

namespace corvane {

namespace protocol {
struct UserDevice;
}

struct DeviceMapper
{
    // Systems this client does not know become `unknown`; times become local.
    static domain::Device fromEntity(const protocol::UserDevice &entity);
};

} // namespace corvane
