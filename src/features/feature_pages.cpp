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
#include "navigation/route_table.h"
#include "ui_kit/dates/app_calendar_date_picker.h"
#include "ui_kit/page/app_page_scaffold.h"
#include "ui_kit/table/page_state.h"

#include <QLoggingCategory>

#include <array>

Q_LOGGING_CATEGORY(lcFeaturePages, "corvane.pages")

namespace corvane {

namespace {

// The page of one route.
struct PageEntry
{
    const RouteSpec *route = nullptr;
    QWidget *(*build)(const PageContext &) = nullptr;
    // A list screen needs the signed-in services. Reached without them (a stale address, a session
    // that ended under it) it shows this error page instead of taking the program down.
    const char *errorPageKey = nullptr;
};

// The router resolves every route's arguments before a page is built, so a route that takes
// arguments always has them here.
template<class Args> const Args &argsOf(const PageContext &c)
{
    return *c.route.argsAs<Args>();
}

// Each route of the table with its page; the build fails when a route has none or two.
constexpr std::array pageEntries{
    PageEntry{&routes::SplashRoute, [](const PageContext &) -> QWidget * { return new SplashScreen; }},
    PageEntry{&routes::SignInRoute, [](const PageContext &) -> QWidget * { return SignInScreen::create(); }},
    PageEntry{&routes::HomeRoute,
              [](const PageContext &c) -> QWidget * { return HomeScreen::create(c.outlet, c.router); }},
    PageEntry{&routes::AppCalendarDatePickerRoute,
              [](const PageContext &c) -> QWidget * {
                  return new ui::AppCalendarDatePickerPage(argsOf<AppCalendarDatePickerRouteArgs>(c).selectedDates);
              }},
    PageEntry{&routes::GeneralRoute, [](const PageContext &) -> QWidget * { return GeneralScreen::create(); }},
    // A wrapper page is only its nested stack.
    PageEntry{&routes::MyDevicesRouterWrapperRoute, [](const PageContext &c) -> QWidget * { return c.outlet; }},
    PageEntry{&routes::EmployeesRouterWrapperRoute, [](const PageContext &c) -> QWidget * { return c.outlet; }},
    PageEntry{&routes::MyDevicesRoute, [](const PageContext &) -> QWidget * { return MyDevicesScreen::create(); },
              "myDevices.errorPage.description"},
    PageEntry{&routes::DeviceHistoryRoute,
              [](const PageContext &c) -> QWidget * {
                  return DeviceHistoryScreen::create(argsOf<DeviceHistoryRouteArgs>(c).deviceSessionId, c.router);
              },
              "deviceHistory.errorPage.description"},
    PageEntry{&routes::EmployeesRoute,
              [](const PageContext &c) -> QWidget * { return EmployeesScreen::create(c.router); },
              "employees.errorPage.description"},
    PageEntry{&routes::UserDevicesHistoryRoute,
              [](const PageContext &c) -> QWidget * {
                  const auto &args = argsOf<UserDevicesHistoryRouteArgs>(c);
                  return UserDevicesHistoryScreen::create(args.userId, args.filterDates.value_or(QList<QDateTime>{}),
                                                          c.router);
              },
              "userDevicesHistory.errorPage.description"},
};
// Checked by the plain build only: see routes.h.
#ifndef __SANITIZE_ADDRESS__
static_assert(routes::coverEachRouteOnce(pageEntries), "every route needs exactly one page");
#endif

PageBuilder builderOf(const PageEntry &entry)
{
    if (!entry.errorPageKey)
        return entry.build;
    return [build = entry.build, errorKey = entry.errorPageKey](const PageContext &c) -> QWidget * {
        try {
            return build(c);
        } catch (const std::exception &e) {
            qCWarning(lcFeaturePages).noquote() << "the page could not be built:" << e.what();
            return new ui::AppPageScaffold(
                new ui::PageState(ui::AppIcons::computerError(), AppLocalization::translate(QLatin1String(errorKey))));
        }
    };
}

} // namespace

PageTable featurePages()
{
    PageTable pages;
    for (const PageEntry &entry : pageEntries)
        pages.insert(RouteTable::nameOf(*entry.route), builderOf(entry));
    return pages;
}

} // namespace corvane
