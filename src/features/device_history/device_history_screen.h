#pragma once

#include "domain/device/device_session.h"
#include "features/paged_list/paged_list_screen.h"

namespace corvane {

class AppRouter;
class DeviceHistoryBloc;

// The sessions of one of the user's devices, inside the My devices tab.
class DeviceHistoryScreen : public PagedListScreen<DeviceHistoryBloc, domain::DeviceSession>
{
    Q_OBJECT

public:
    DeviceHistoryScreen(std::shared_ptr<DeviceHistoryBloc> bloc, ui::PageNavigation navigation);
    // For the route: the container from the registry, back to My devices.
    static DeviceHistoryScreen *create(qint64 deviceSessionId, AppRouter *router);
};

} // namespace corvane
