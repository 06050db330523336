/*
 * Declares a container that turns three events, load, refresh and select, into device list states
 * or a navigation. Instances come from `make` or `create`, and both start the first load.
 */
#pragma once

#include "core/bloc/bloc.h"
#include "features/my_devices/my_devices_state.h"

#include <memory>

namespace corvane {

class AppRouter;
namespace domain {
class FetchMyDevicesUseCase;
}

// Loads the user's devices and opens a device's history.
class MyDevicesBloc : public Bloc<MyDevicesState, MyDevicesEvent>
{
public:
    // Starts loading at once.
    static std::shared_ptr<MyDevicesBloc> make(std::shared_ptr<domain::FetchMyDevicesUseCase> fetchMyDevices,
                                               std::shared_ptr<AppRouter> router);
    // Takes both dependencies from the registry.
    static std::shared_ptr<MyDevicesBloc> create();

    // This and the next method only add an event; the work is done in the matching `on`.
    void refresh() { add(Refresh{}); }
    void selectDeviceAction(qint64 id) { add(SelectDeviceAction{id}); }

protected:
    MyDevicesBloc(std::shared_ptr<domain::FetchMyDevicesUseCase> fetchMyDevices, std::shared_ptr<AppRouter> router);
    QCoro::Task<> handle(MyDevicesEvent event) override;

private:
    QCoro::Task<> on(LoadData);
    QCoro::Task<> on(Refresh);
    QCoro::Task<> on(SelectDeviceAction select);

    std::shared_ptr<domain::FetchMyDevicesUseCase> m_fetchMyDevices;
    // When null, a selection does nothing.
    std::shared_ptr<AppRouter> m_router;
};

} // namespace corvane
