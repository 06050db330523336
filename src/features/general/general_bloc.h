#pragma once

#include "core/bloc/bloc.h"
#include "features/general/general_state.h"

#include <memory>
#include <optional>

namespace corvane {

class AppRouter;
namespace domain {
class ObserveConnectionDataUseCase;
struct DeviceConnectionDataEvent;
} // namespace domain

// Follows the live connection record and raises the in-app alert for each newly seen insecure
// status. It lives as long as the signed-in shell, whichever tab is open: its subscription is what
// keeps the streaming connection open.
class GeneralBloc : public Bloc<GeneralState, GeneralEvent>
{
public:
    // Starts listening at once; a record already known arrives before this returns.
    static std::shared_ptr<GeneralBloc> make(std::shared_ptr<AppRouter> router,
                                             std::shared_ptr<domain::ObserveConnectionDataUseCase> observe);
    // From the registry (the router and a new use case of the auth scope).
    static std::shared_ptr<GeneralBloc> create();

    // The shell's container, for the General tab's page. Held weakly: the shell owns it.
    static void provide(std::shared_ptr<GeneralBloc> bloc);
    static std::shared_ptr<GeneralBloc> provided();
    // The state of the provided container while it is open, nothing otherwise (signed out). For
    // what lives beside the window and outlasts the shell, such as the tray icon.
    static ValueStream<std::optional<GeneralState>> shellState();

    ~GeneralBloc() override;

    // Ends the subscription, then the container.
    void close();

    void updateDeviceConnectionDataHelper(const domain::DeviceConnectionData &record)
    {
        add(UpdateDeviceConnectionData{record});
    }

protected:
    GeneralBloc(std::shared_ptr<AppRouter> router, std::shared_ptr<domain::ObserveConnectionDataUseCase> observe);
    QCoro::Task<> handle(GeneralEvent event) override;

private:
    void listen();
    void onEvent(const domain::DeviceConnectionDataEvent &event);
    void showNotSecureConnectionPopup();

    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<domain::ObserveConnectionDataUseCase> m_observe;
    Subscription m_subscription;
};

} // namespace corvane
