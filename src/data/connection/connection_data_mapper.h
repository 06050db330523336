#pragma once

#include "domain/connection/connection_data.h"

namespace corvane {

namespace protocol {
struct DeviceConnectionStatus;
}

struct ConnectionDataMapper
{
    // The time of the status is not kept: the screens show what the server sees now.
    static domain::ConnectionData fromEntity(const protocol::DeviceConnectionStatus &entity);
};

} // namespace corvane
