#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace corvane {

struct DeviceHistoryRouteArgs
{
    // The id of the device whose sessions are shown; also the path parameter "id".
    qint64 deviceSessionId = 0;
    std::optional<QString> key;

    bool operator==(const DeviceHistoryRouteArgs &) const = default;
};

struct UserDevicesHistoryRouteArgs
{
    // Also the path parameter "id".
    qint64 userId = 0;
    // The date range chosen on the Employees screen: its first and last point in time.
    std::optional<QList<QDateTime>> filterDates;
    std::optional<QString> key;

    bool operator==(const UserDevicesHistoryRouteArgs &) const = default;
};

struct AppCalendarDatePickerRouteArgs
{
    std::optional<QList<QDateTime>> selectedDates;

    bool operator==(const AppCalendarDatePickerRouteArgs &) const = default;
};

using RouteArgs =
    std::variant<std::monostate, DeviceHistoryRouteArgs, UserDevicesHistoryRouteArgs, AppCalendarDatePickerRouteArgs>;

} // namespace corvane
