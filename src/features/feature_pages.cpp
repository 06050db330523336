#include "features/feature_pages.h"

#include "core/localization/app_localization.h"
#include "features/auth/sign_in_screen.h"
#include "features/device_history/device_history_screen.h"
#include "features/employees/employees_screen.h"
#include "features/general/general_screen.h"
#include "features/home/home_screen.h"
#include "features/my_devices/my_devices_screen.h"
#include "features/splash/splash_screen.h"
#include "features/user_devices_history/user_devices_history_screen.h"
#include "navigation/route_names.h"
#include "ui_kit/dates/app_calendar_date_picker.h"

namespace corvane {

namespace {

void add(PageTable &table, const char *route, PageBuilder builder)
{
    table.insert(QString::fromLatin1(route), std::move(builder));
}

PageTable coreUiPages()
{
    PageTable t;
    add(t, routes::AppCalendarDatePickerRoute, [](const PageContext &c) -> QWidget * {
        const auto *args = c.route.argsAs<AppCalendarDatePickerRouteArgs>();
        return new ui::AppCalendarDatePickerPage(args ? args->selectedDates : std::nullopt);
    });
    return t;
}

PageTable authPages()
{
    PageTable t;
    add(t, routes::SignInRoute, [](const PageContext &) -> QWidget * { return SignInScreen::create(); });
    return t;
}

PageTable deviceHistoryPages()
{
    PageTable t;
    add(t, routes::DeviceHistoryRoute, [](const PageContext &c) -> QWidget * {
        const auto *args = c.route.argsAs<DeviceHistoryRouteArgs>();
        return DeviceHistoryScreen::create(args ? args->deviceSessionId : 0, c.router);
    });
    add(t, routes::UserDevicesHistoryRoute, [](const PageContext &c) -> QWidget * {
        const auto *args = c.route.argsAs<UserDevicesHistoryRouteArgs>();
        return UserDevicesHistoryScreen::create(
            args ? args->userId : 0, args ? args->filterDates.value_or(QList<QDateTime>{}) : QList<QDateTime>{},
            c.router);
    });
    return t;
}

PageTable generalPages()
{
    PageTable t;
    add(t, routes::GeneralRoute, [](const PageContext &) -> QWidget * { return GeneralScreen::create(); });
    return t;
}

PageTable homePages()
{
    PageTable t;
    add(t, routes::HomeRoute, [](const PageContext &c) -> QWidget * { return HomeScreen::create(c.outlet, c.router); });
    return t;
}

PageTable myDevicesPages()
{
    PageTable t;
    // The wrapper page is only its nested stack.
    add(t, routes::MyDevicesRouterWrapperRoute, [](const PageContext &c) -> QWidget * { return c.outlet; });
    add(t, routes::MyDevicesRoute, [](const PageContext &) -> QWidget * { return MyDevicesScreen::create(); });
    return t;
}

PageTable employeesPages()
{
    PageTable t;
    add(t, routes::EmployeesRouterWrapperRoute, [](const PageContext &c) -> QWidget * { return c.outlet; });
    add(t, routes::EmployeesRoute, [](const PageContext &c) -> QWidget * { return EmployeesScreen::create(c.router); });
    return t;
}

PageTable splashPages()
{
    PageTable t;
    add(t, routes::SplashRoute, [](const PageContext &) -> QWidget * { return new SplashScreen; });
    return t;
}

} // namespace

PageTable featurePages()
{
    PageTable pages;
    for (const PageTable &module : {coreUiPages(), authPages(), deviceHistoryPages(), generalPages(), homePages(),
                                    myDevicesPages(), employeesPages(), splashPages()})
        pages.insert(module);
    return pages;
}

} // namespace corvane
