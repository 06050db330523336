#include "navigation/route.h"

#include "navigation/route_names.h"

namespace corvane {

namespace {
Route withId(const char *name, RouteArgs args, qint64 id)
{
    Route r{QString::fromLatin1(name), std::move(args), {}};
    r.pathParams.insert(QStringLiteral("id"), QString::number(id));
    return r;
}
} // namespace

Route Route::named(const QString &name)
{
    return Route{name, std::monostate{}, {}};
}

Route Route::splash()
{
    return named(QString::fromLatin1(routes::SplashRoute));
}

Route Route::signIn()
{
    return named(QString::fromLatin1(routes::SignInRoute));
}

Route Route::home()
{
    return named(QString::fromLatin1(routes::HomeRoute));
}

Route Route::general()
{
    return named(QString::fromLatin1(routes::GeneralRoute));
}

Route Route::myDevicesRouterWrapper()
{
    return named(QString::fromLatin1(routes::MyDevicesRouterWrapperRoute));
}

Route Route::myDevices()
{
    return named(QString::fromLatin1(routes::MyDevicesRoute));
}

Route Route::deviceHistory(qint64 deviceSessionId, std::optional<QString> key)
{
    return withId(routes::DeviceHistoryRoute, DeviceHistoryRouteArgs{deviceSessionId, std::move(key)}, deviceSessionId);
}

Route Route::employeesRouterWrapper()
{
    return named(QString::fromLatin1(routes::EmployeesRouterWrapperRoute));
}

Route Route::employees()
{
    return named(QString::fromLatin1(routes::EmployeesRoute));
}

Route Route::userDevicesHistory(qint64 userId, std::optional<QList<QDateTime>> filterDates, std::optional<QString> key)
{
    return withId(routes::UserDevicesHistoryRoute,
                  UserDevicesHistoryRouteArgs{userId, std::move(filterDates), std::move(key)}, userId);
}

Route Route::appCalendarDatePicker(std::optional<QList<QDateTime>> selectedDates)
{
    return Route{QString::fromLatin1(routes::AppCalendarDatePickerRoute),
                 AppCalendarDatePickerRouteArgs{std::move(selectedDates)},
                 {}};
}

} // namespace corvane
