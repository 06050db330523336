/*
 * Fits the general paged list screen to device sessions by supplying the header, the minimum table
 * width, the texts and the function that turns sessions into rows.
 */
#include "features/device_history/device_history_screen.h"

#include "features/device_history/device_history_bloc.h"
#include "features/device_history/device_sessions_table.h"
#include "features/paged_list/nested_stack_navigation.h"
#include "navigation/routes.h"

namespace corvane {

namespace {
// Called in the base-class initialiser, before the screen's own part exists, so it cannot be an
// ordinary member that relies on the object.
PagedListConfig config()
{
    PagedListConfig config;
    config.header = DeviceSessionsTable::header();
    config.minimumTableWidth = DeviceSessionsTable::minimumWidth;
    return config;
}
// Filled by position: error text, error button, empty page. Swapping two keys would still compile.
constexpr PagedListTexts kTexts{"deviceHistory.errorPage.description", "deviceHistory.errorPage.buttonTitle",
                                "deviceHistory.emptyPage.description"};
} // namespace

DeviceHistoryScreen::DeviceHistoryScreen(std::shared_ptr<DeviceHistoryBloc> bloc, ui::PageNavigation navigation)
    : PagedListScreen(std::move(bloc), config(), kTexts, &DeviceSessionsTable::rows, std::move(navigation))
{
    setObjectName(QStringLiteral("DeviceHistoryScreen"));
}

DeviceHistoryScreen *DeviceHistoryScreen::create(qint64 deviceSessionId, AppRouter *router)
{
    // The router given here serves only the page navigation; the bloc takes its own from the
    // registry.
    return new DeviceHistoryScreen(
        DeviceHistoryBloc::create(deviceSessionId),
        nestedStackNavigation(router, QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name)));
}

} // namespace corvane
