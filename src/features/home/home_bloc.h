#pragma once

#include "core/bloc/bloc.h"
#include "features/home/home_state.h"

#include <memory>
#include <variant>

namespace corvane {

class AppRouter;
namespace domain {
class GetCurrentUserRoleUseCase;
class GetCurrentUserUseCase;
class LogOutUseCase;
class ObserveUserRoleUseCase;
class ObserveUserUseCase;
} // namespace domain

struct UpdateUserData
{
    domain::User user;
};
struct UpdateUserRoleData
{
    domain::UserRole role;
};
struct MenuExpandedChanged
{
    bool value;
};
struct ChangeTab
{
    int index;
};
struct LogOut
{
};
using HomeEvent = std::variant<UpdateUserData, UpdateUserRoleData, MenuExpandedChanged, ChangeTab, LogOut>;

// The signed-in shell's state: who is signed in and in which role, the side bar's expansion and the
// shown tab. Follows the user and role streams, takes a demoted administrator back to General and
// signs out.
class HomeBloc : public Bloc<HomeState, HomeEvent>
{
public:
    // Follows the user and role streams at once; each replays its value before this returns.
    static std::shared_ptr<HomeBloc> make(std::shared_ptr<AppRouter> router,
                                          std::shared_ptr<domain::GetCurrentUserRoleUseCase> currentRole,
                                          std::shared_ptr<domain::GetCurrentUserUseCase> currentUser,
                                          std::shared_ptr<domain::LogOutUseCase> logOut,
                                          std::shared_ptr<domain::ObserveUserRoleUseCase> observeRole,
                                          std::shared_ptr<domain::ObserveUserUseCase> observeUser);
    static std::shared_ptr<HomeBloc> create();

    // Also ends both subscriptions.
    void close() override;

    void changeTab(int index) { add(ChangeTab{index}); }
    void menuExpandedChanged(bool value) { add(MenuExpandedChanged{value}); }
    void logOut() { add(LogOut{}); }

protected:
    HomeBloc(std::shared_ptr<AppRouter> router, std::shared_ptr<domain::GetCurrentUserRoleUseCase> currentRole,
             std::shared_ptr<domain::GetCurrentUserUseCase> currentUser, std::shared_ptr<domain::LogOutUseCase> logOut,
             std::shared_ptr<domain::ObserveUserRoleUseCase> observeRole,
             std::shared_ptr<domain::ObserveUserUseCase> observeUser);
    QCoro::Task<> handle(HomeEvent event) override;

private:
    void start();
    QCoro::Task<> on(UpdateUserData update);
    QCoro::Task<> on(UpdateUserRoleData update);
    QCoro::Task<> on(MenuExpandedChanged change);
    QCoro::Task<> on(ChangeTab change);
    QCoro::Task<> on(LogOut);
    void switchTab(int index);

    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<domain::LogOutUseCase> m_logOut;
    std::shared_ptr<domain::ObserveUserRoleUseCase> m_observeRole;
    std::shared_ptr<domain::ObserveUserUseCase> m_observeUser;
    Subscription m_userSubscription;
    Subscription m_roleSubscription;
};

} // namespace corvane
