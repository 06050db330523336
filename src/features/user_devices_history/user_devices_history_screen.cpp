/*
 * Fits the shared paged screen to device sessions by handing its constructor the header, width,
 * texts and row builder. `create` is the way in for the route: it obtains a container that is
 * already loading and ties the navigation to the nested stack of the Employees tab.
 */
#include "features/user_devices_history/user_devices_history_screen.h"

#include "features/paged_list/nested_stack_navigation.h"
#include "features/user_devices_history/user_devices_history_bloc.h"
#include "features/user_devices_history/user_sessions_table.h"
#include "navigation/routes.h"

namespace corvane {

namespace {
// Builds a new header on each call, so every screen passes its own to the base.
PagedListConfig config()
{
    PagedListConfig config;
    config.header = UserSessionsTable::header();
    config.minimumTableWidth = UserSessionsTable::minimumWidth;
    return config;
}
// These are translation keys, which lets them be compile-time constants.
constexpr PagedListTexts kTexts{"userDevicesHistory.errorPage.description", "userDevicesHistory.errorPage.buttonTitle",
                                "userDevicesHistory.emptyPage.description"};
} // namespace

UserDevicesHistoryScreen::UserDevicesHistoryScreen(std::shared_ptr<UserDevicesHistoryBloc> bloc,
                                                   ui::PageNavigation navigation)
    : PagedListScreen(std::move(bloc), config(), kTexts, &UserSessionsTable::rows, std::move(navigation))
{
    setObjectName(QStringLiteral("UserDevicesHistoryScreen"));
}

UserDevicesHistoryScreen *UserDevicesHistoryScreen::create(qint64 userId, QList<QDateTime> filterDates,
                                                           AppRouter *router)
{
    // No parent is given here, so the caller has to place the page in a widget tree.
    return new UserDevicesHistoryScreen(
        UserDevicesHistoryBloc::create(userId, std::move(filterDates)),
        nestedStackNavigation(router, QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name)));
}

} // namespace corvane
