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
// keeps the streaming connection open. The signed-in scope owns it (`GeneralDI`); the General
// tab's page is handed it.
class GeneralBloc : public Bloc<GeneralState, GeneralEvent>
{
public:
    // Starts listening at once; a record already known arrives before this returns.
    static std::shared_ptr<GeneralBloc> make(std::shared_ptr<AppRouter> router,
                                             std::shared_ptr<domain::ObserveConnectionDataUseCase> observe);
    // From the registry (the router and a new use case of the auth scope).
    static std::shared_ptr<GeneralBloc> create();

    // Ends the subscription, then the container.
    void close() override;

protected:
    GeneralBloc(std::shared_ptr<AppRouter> router, std::shared_ptr<domain::ObserveConnectionDataUseCase> observe);
    QCoro::Task<> handle(GeneralEvent event) override;

private:
    void listen();
    void onRecord(const domain::DeviceConnectionDataEvent &event);
    QCoro::Task<> on(UpdateDeviceConnectionData update);
    void showNotSecureConnectionPopup();

    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<domain::ObserveConnectionDataUseCase> m_observe;
    Subscription m_subscription;
};

} // namespace corvane
