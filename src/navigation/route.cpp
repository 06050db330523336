/*
 * Builds `Route` values for navigation: `to` takes the name from a `RouteSpec`, and the
 * page-specific functions pair a fixed spec with its typed arguments where it has any.
 */
#include "navigation/route.h"

#include "navigation/routes.h"

namespace corvane {

Route Route::named(const QString &name)
{
    // The name is taken unchecked; `std::monostate` means the route carries no arguments.
    return Route{name, std::monostate{}, {}};
}

Route Route::to(const RouteSpec &spec)
{
    return named(QString::fromLatin1(spec.name));
}

Route Route::splash()
{
    return to(routes::SplashRoute);
}

Route Route::signIn()
{
    return to(routes::SignInRoute);
}

Route Route::home()
{
    return to(routes::HomeRoute);
}

Route Route::myDevices()
{
    return to(routes::MyDevicesRoute);
}

Route Route::deviceHistory(qint64 deviceSessionId)
{
    return to(routes::DeviceHistoryRoute, DeviceHistoryRouteArgs{deviceSessionId});
}

Route Route::userDevicesHistory(qint64 userId, std::optional<QList<QDateTime>> filterDates)
{
    // An absent filter stays distinct from an empty list.
    return to(routes::UserDevicesHistoryRoute, UserDevicesHistoryRouteArgs{userId, std::move(filterDates)});
}

Route Route::appCalendarDatePicker(std::optional<QList<QDateTime>> selectedDates)
{
    return to(routes::AppCalendarDatePickerRoute, AppCalendarDatePickerRouteArgs{std::move(selectedDates)});
}

} // namespace corvane
