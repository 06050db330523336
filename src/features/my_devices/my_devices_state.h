#pragma once

#include "domain/device/device_status.h"

#include <QList>

#include <optional>
#include <variant>

namespace corvane {

// All of the user's devices at once: the list is not paged.
struct MyDevicesState
{
    bool isLoading = true;
    QList<domain::DeviceStatus> deviceStatuses;
    bool hasError = false;

    bool operator==(const MyDevicesState &) const = default;

    bool hasData() const { return !deviceStatuses.isEmpty(); }

    // `isLoading` is always given; the list and the error flag stay unless given.
    MyDevicesState copyWith(bool loading, std::optional<QList<domain::DeviceStatus>> statuses = std::nullopt,
                            std::optional<bool> error = std::nullopt) const
    {
        return MyDevicesState{loading, statuses ? *statuses : deviceStatuses, error.value_or(hasError)};
    }
};

struct LoadData
{
};
struct Refresh
{
};
struct SelectDeviceAction
{
    qint64 id = 0;
};
using MyDevicesEvent = std::variant<LoadData, Refresh, SelectDeviceAction>;

} // namespace corvane
