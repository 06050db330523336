#pragma once

#include "domain/connection/device_connection_data.h"

#include <exception>
#include <optional>

namespace corvane::domain {

// One element of the connection-data stream: a record, or the failure that took its place (the
// stream goes on after a failure).
struct DeviceConnectionDataEvent
{
    std::optional<DeviceConnectionData> data;
    std::exception_ptr error;

    bool operator==(const DeviceConnectionDataEvent &) const = default;
};

} // namespace corvane::domain
