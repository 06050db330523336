#pragma once

#include "domain/connection/device_connection_data.h"

#include <optional>
#include <variant>

namespace corvane {

// What the General screen shows: the latest connection record, none before the first arrives.
struct GeneralState
{
    std::optional<domain::DeviceConnectionData> deviceConnectionData;

    bool operator==(const GeneralState &) const = default;
};

struct UpdateDeviceConnectionData
{
    domain::DeviceConnectionData deviceConnectionData;
};
using GeneralEvent = std::variant<UpdateDeviceConnectionData>;

} // namespace corvane
