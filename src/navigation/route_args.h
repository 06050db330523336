#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

namespace corvane {

// Path parameters by name ("id").
using PathParams = QMap<QString, QString>;

// Each route's arguments. `pathParams` gives what the address carries of them; `fromPath` rebuilds
// them from the address alone, or throws RouteError where the address does not carry enough.

struct DeviceHistoryRouteArgs
{
    // The id of the device whose sessions are shown; also the path parameter "id".
    qint64 deviceSessionId = 0;

    bool operator==(const DeviceHistoryRouteArgs &) const = default;
    PathParams pathParams() const;
    static DeviceHistoryRouteArgs fromPath(const PathParams &params);
};

struct UserDevicesHistoryRouteArgs
{
    // Also the path parameter "id".
    qint64 userId = 0;
    // The date range chosen on the Employees screen: its first and last point in time.
    std::optional<QList<QDateTime>> filterDates;

    bool operator==(const UserDevicesHistoryRouteArgs &) const = default;
    PathParams pathParams() const;
    // The date range is not in the address, so the route is never reached by it alone.
    static UserDevicesHistoryRouteArgs fromPath(const PathParams &params);
};

struct AppCalendarDatePickerRouteArgs
{
    std::optional<QList<QDateTime>> selectedDates;

    bool operator==(const AppCalendarDatePickerRouteArgs &) const = default;
    PathParams pathParams() const { return {}; }
    static AppCalendarDatePickerRouteArgs fromPath(const PathParams &) { return {}; }
};

using RouteArgs =
    std::variant<std::monostate, DeviceHistoryRouteArgs, UserDevicesHistoryRouteArgs, AppCalendarDatePickerRouteArgs>;

} // namespace corvane
