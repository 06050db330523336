/*
 * Loads the device list and opens a device's history, both in answer to events. `make` adds the
 * first `LoadData`; a refresh emits the loading state and adds another. A load ends either with
 * the devices or with an error state and a popup.
 */
#include "features/my_devices/my_devices_bloc.h"

#include "core/registry/registry.h"
#include "domain/device/fetch_my_devices_use_case.h"
#include "features/paged_list/load_failure_popup.h"
#include "navigation/app_router.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMyDevices, "corvane.mydevices")

namespace corvane {

MyDevicesBloc::MyDevicesBloc(std::shared_ptr<domain::FetchMyDevicesUseCase> fetchMyDevices,
                             std::shared_ptr<AppRouter> router)
    : Bloc(MyDevicesState{})
    , m_fetchMyDevices(std::move(fetchMyDevices))
    , m_router(std::move(router))
{
}

std::shared_ptr<MyDevicesBloc> MyDevicesBloc::make(std::shared_ptr<domain::FetchMyDevicesUseCase> fetchMyDevices,
                                                   std::shared_ptr<AppRouter> router)
{
    std::shared_ptr<MyDevicesBloc> bloc(new MyDevicesBloc(std::move(fetchMyDevices), std::move(router)));
    bloc->add(LoadData{});
    return bloc;
}

std::shared_ptr<MyDevicesBloc> MyDevicesBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<domain::FetchMyDevicesUseCase>(), r.get<AppRouter>());
}

QCoro::Task<> MyDevicesBloc::handle(MyDevicesEvent event)
{
    return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
}

QCoro::Task<> MyDevicesBloc::on(LoadData)
{
    std::optional<QList<domain::DeviceStatus>> devices;
    // Kept beyond the handler so that success and failure share the closed check below.
    std::exception_ptr failure;
    try {
        devices = co_await m_fetchMyDevices->execute(NoParams{});
    } catch (...) {
        failure = std::current_exception();
    }
    // The container may be closed while the request runs; the result is then dropped, with no
    // state and no popup.
    if (isClosed())
        co_return;
    if (devices) {
        emitState(state().copyWith(false, std::move(*devices), false));
        co_return;
    }
    // A failure also clears the devices loaded before.
    emitState(state().copyWith(false, QList<domain::DeviceStatus>{}, true));
    showLoadFailurePopup(m_router.get(), failure);
}

QCoro::Task<> MyDevicesBloc::on(Refresh)
{
    // Emitted before the load is added, so the loader is already shown when the request starts.
    emitState(state().copyWith(true));
    add(LoadData{});
    co_return;
}

QCoro::Task<> MyDevicesBloc::on(SelectDeviceAction select)
{
    // Without a router the selection is ignored.
    if (!m_router)
        co_return;
    try {
        m_router->push(Route::deviceHistory(select.id));
    } catch (const std::exception &e) {
        qCWarning(lcMyDevices).noquote() << "the device history could not be opened:" << e.what();
    }
}

} // namespace corvane
