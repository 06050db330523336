/*
 * Takes connection records from the observing use case, publishes them as state and raises a popup
 * for changed, insecure ones. `make` creates the object and then subscribes; records pass through
 * `onRecord`, which turns them into events, and `handle` picks the matching `on` overload. The
 * subscription is held as a member and cancelled in `close`.
 */
#include "features/general/general_bloc.h"

#include "core/errors/error_text.h"
#include "core/registry/registry.h"
#include "core/ui_requests/popup_notification.h"
#include "core/utils/date_time_utils.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGeneralBloc, "corvane.general")

namespace corvane {

GeneralBloc::GeneralBloc(std::shared_ptr<AppRouter> router,
                         std::shared_ptr<domain::ObserveConnectionDataUseCase> observe)
    : Bloc(GeneralState{})
    , m_router(std::move(router))
    , m_observe(std::move(observe))
{
}

std::shared_ptr<GeneralBloc> GeneralBloc::make(std::shared_ptr<AppRouter> router,
                                               std::shared_ptr<domain::ObserveConnectionDataUseCase> observe)
{
    // `make_shared` cannot reach the protected constructor. Listening is a separate step because
    // `shared_from_this` works only once a shared pointer owns the object, which is not yet so
    // inside the constructor.
    std::shared_ptr<GeneralBloc> bloc(new GeneralBloc(std::move(router), std::move(observe)));
    bloc->listen();
    return bloc;
}

std::shared_ptr<GeneralBloc> GeneralBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<AppRouter>(), r.get<domain::ObserveConnectionDataUseCase>());
}

void GeneralBloc::listen()
{
    if (!m_observe)
        return;
    // The bloc holds the subscription, so a strong pointer in the callback could form a cycle and
    // keep the bloc alive. A record arriving after its destruction is dropped.
    std::weak_ptr<GeneralBloc> weak = std::static_pointer_cast<GeneralBloc>(shared_from_this());
    m_subscription = m_observe->execute(NoParams{}).subscribe([weak](const domain::DeviceConnectionDataEvent &event) {
        if (auto self = weak.lock())
            self->onRecord(event);
    });
}

void GeneralBloc::onRecord(const domain::DeviceConnectionDataEvent &event)
{
    if (event.error) {
        // The record stream goes on after a failure (a notification that could not be built); the
        // screen keeps showing the last record.
        qCWarning(lcGeneralBloc).noquote() << "connection record failed:" << describeException(event.error);
        return;
    }
    if (event.data)
        add(UpdateDeviceConnectionData{*event.data});
}

void GeneralBloc::close()
{
    // Cancelled first, so that records stop before the base class closes.
    m_subscription.cancel();
    Bloc::close();
}

QCoro::Task<> GeneralBloc::handle(GeneralEvent event)
{
    return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
}

QCoro::Task<> GeneralBloc::on(UpdateDeviceConnectionData update)
{
    const domain::DeviceConnectionData &record = update.deviceConnectionData;
    emitState(GeneralState{record});
    // The state is published for each update, the popup is not: an insecure record whose
    // `isConnectionDataChanged` is false refreshes the screen without alerting again.
    if (!isClosed() && record.connectionData && !record.connectionData->isSecure && record.isConnectionDataChanged)
        showNotSecureConnectionPopup();
    co_return;
}

void GeneralBloc::showNotSecureConnectionPopup()
{
    // Before the first page there is nowhere to show it; the operating system's notification has
    // still told the user.
    if (m_router)
        PopupNavigation::showPopup(*m_router,
                                   ErrorPopupNotification::notSecureConnectionAt(DateTimeUtils::formatCurrentDate()));
}

} // namespace corvane
