#pragma once

#include "domain/device/user_session_with_device.h"
#include "features/paged_list/paged_list_screen.h"

namespace corvane {

class AppRouter;
class UserDevicesHistoryBloc;

// The sessions of all devices of one person, inside the Employees tab.
class UserDevicesHistoryScreen : public PagedListScreen<UserDevicesHistoryBloc, domain::UserSessionWithDevice>
{
    Q_OBJECT

public:
    UserDevicesHistoryScreen(std::shared_ptr<UserDevicesHistoryBloc> bloc, ui::PageNavigation navigation);
    // For the route: the container from the registry with the dates handed over, back to Employees.
    static UserDevicesHistoryScreen *create(qint64 userId, QList<QDateTime> filterDates, AppRouter *router);
};

} // namespace corvane
