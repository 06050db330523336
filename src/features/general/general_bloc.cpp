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

namespace {
// The shell's container and the forwarding of its states to shellState().
struct Shell
{
    std::weak_ptr<GeneralBloc> provided;
    const GeneralBloc *owner = nullptr;
    ValueStream<std::optional<GeneralState>> state{std::optional<GeneralState>{}};
    Subscription forwarding;

    void clear()
    {
        forwarding.cancel();
        provided.reset();
        owner = nullptr;
        state.add(std::nullopt);
    }
};

Shell &shell()
{
    static Shell s;
    return s;
}
} // namespace

GeneralBloc::GeneralBloc(std::shared_ptr<AppRouter> router,
                         std::shared_ptr<domain::ObserveConnectionDataUseCase> observe)
    : Bloc(GeneralState{})
    , m_router(std::move(router))
    , m_observe(std::move(observe))
{
}

GeneralBloc::~GeneralBloc()
{
    if (shell().owner == this)
        shell().clear();
}

std::shared_ptr<GeneralBloc> GeneralBloc::make(std::shared_ptr<AppRouter> router,
                                               std::shared_ptr<domain::ObserveConnectionDataUseCase> observe)
{
    std::shared_ptr<GeneralBloc> bloc(new GeneralBloc(std::move(router), std::move(observe)));
    bloc->listen();
    return bloc;
}

std::shared_ptr<GeneralBloc> GeneralBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<AppRouter>(), r.get<domain::ObserveConnectionDataUseCase>());
}

void GeneralBloc::provide(std::shared_ptr<GeneralBloc> bloc)
{
    Shell &s = shell();
    s.forwarding.cancel();
    if (!bloc || bloc->isClosed()) {
        s.clear();
        return;
    }
    s.provided = bloc;
    s.owner = bloc.get();
    // The stream replays the current state, so shellState() is up to date before this returns.
    s.forwarding = bloc->states().subscribe([](const GeneralState &state) { shell().state.add(state); });
}

std::shared_ptr<GeneralBloc> GeneralBloc::provided()
{
    auto bloc = shell().provided.lock();
    return bloc && !bloc->isClosed() ? bloc : nullptr;
}

ValueStream<std::optional<GeneralState>> GeneralBloc::shellState()
{
    return shell().state;
}

void GeneralBloc::listen()
{
    if (!m_observe)
        return;
    std::weak_ptr<GeneralBloc> weak = std::static_pointer_cast<GeneralBloc>(shared_from_this());
    m_subscription = m_observe->execute(NoParams{}).subscribe([weak](const domain::DeviceConnectionDataEvent &event) {
        if (auto self = weak.lock())
            self->onEvent(event);
    });
}

void GeneralBloc::onEvent(const domain::DeviceConnectionDataEvent &event)
{
    if (event.error) {
        // The record stream goes on after a failure (a notification that could not be built); the
        // screen keeps showing the last record.
        qCWarning(lcGeneralBloc).noquote() << "connection record failed:" << describeException(event.error);
        return;
    }
    if (event.data)
        updateDeviceConnectionDataHelper(*event.data);
}

void GeneralBloc::close()
{
    m_subscription.cancel();
    Bloc::close();
    if (shell().owner == this)
        shell().clear();
}

QCoro::Task<> GeneralBloc::handle(GeneralEvent event)
{
    const domain::DeviceConnectionData record = std::get<UpdateDeviceConnectionData>(event).deviceConnectionData;
    emitState(GeneralState{record});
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
