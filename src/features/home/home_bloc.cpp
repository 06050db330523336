/*
 * Keeps the signed-in shell's state and turns events into new states. The user and role streams,
 * the side bar and the menu do not change the state directly: they add events, which `handle`
 * passes to the matching `on` overload. Tab changes also drive the router, and signing out ends at
 * the sign-in page. Instances come from `make` or `create`, since the streams can be followed only
 * once a shared pointer owns the object.
 */
#include "features/home/home_bloc.h"

#include "core/registry/registry.h"
#include "domain/auth/log_out_use_case.h"
#include "domain/session/get_current_user_role_use_case.h"
#include "domain/session/observe_user_role_use_case.h"
#include "domain/user/get_current_user_use_case.h"
#include "domain/user/observe_user_use_case.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHome, "corvane.home")

namespace corvane {

QList<int> HomeTabs::visibleTo(domain::UserRole role)
{
    // Employees has the highest index, so leaving it out does not shift the other tabs: 0 and 1
    // stay 0 and 1.
    if (role == domain::UserRole::admin)
        return {general, myDevices, employees};
    return {general, myDevices};
}

// The first state is read at once from the two current-value use cases, which are not kept; later
// values come through the streams.
HomeBloc::HomeBloc(std::shared_ptr<AppRouter> router, std::shared_ptr<domain::GetCurrentUserRoleUseCase> currentRole,
                   std::shared_ptr<domain::GetCurrentUserUseCase> currentUser,
                   std::shared_ptr<domain::LogOutUseCase> logOut,
                   std::shared_ptr<domain::ObserveUserRoleUseCase> observeRole,
                   std::shared_ptr<domain::ObserveUserUseCase> observeUser)
    : Bloc(HomeState{currentUser->execute(NoParams{}), currentRole->execute(NoParams{}), true, HomeTabs::general})
    , m_router(std::move(router))
    , m_logOut(std::move(logOut))
    , m_observeRole(std::move(observeRole))
    , m_observeUser(std::move(observeUser))
{
}

std::shared_ptr<HomeBloc> HomeBloc::make(std::shared_ptr<AppRouter> router,
                                         std::shared_ptr<domain::GetCurrentUserRoleUseCase> currentRole,
                                         std::shared_ptr<domain::GetCurrentUserUseCase> currentUser,
                                         std::shared_ptr<domain::LogOutUseCase> logOut,
                                         std::shared_ptr<domain::ObserveUserRoleUseCase> observeRole,
                                         std::shared_ptr<domain::ObserveUserUseCase> observeUser)
{
    std::shared_ptr<HomeBloc> bloc(new HomeBloc(std::move(router), std::move(currentRole), std::move(currentUser),
                                                std::move(logOut), std::move(observeRole), std::move(observeUser)));
    bloc->start();
    return bloc;
}

std::shared_ptr<HomeBloc> HomeBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<AppRouter>(), r.get<domain::GetCurrentUserRoleUseCase>(), r.get<domain::GetCurrentUserUseCase>(),
                r.get<domain::LogOutUseCase>(), r.get<domain::ObserveUserRoleUseCase>(),
                r.get<domain::ObserveUserUseCase>());
}

void HomeBloc::start()
{
    // `shared_from_this` works only once a shared pointer owns the object, so this cannot be done
    // in the constructor. The callbacks hold the container weakly, so a subscription does not keep
    // it alive.
    std::weak_ptr<HomeBloc> weak = std::static_pointer_cast<HomeBloc>(shared_from_this());
    m_userSubscription = m_observeUser->execute(NoParams{}).subscribe([weak](const domain::User &user) {
        if (auto self = weak.lock())
            self->add(UpdateUserData{user});
    });
    m_roleSubscription = m_observeRole->execute(NoParams{}).subscribe([weak](const domain::UserRole &role) {
        if (auto self = weak.lock())
            self->add(UpdateUserRoleData{role});
    });
}

void HomeBloc::close()
{
    // Ended before the base closes, so the streams add no events to a closed container.
    m_userSubscription.cancel();
    m_roleSubscription.cancel();
    Bloc::close();
}

QCoro::Task<> HomeBloc::handle(HomeEvent event)
{
    // The overload is chosen by the type the variant holds. Events are passed by value, so they
    // live in the coroutine even if it suspends.
    return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
}

QCoro::Task<> HomeBloc::on(UpdateUserData update)
{
    emitState(state().copyWith(update.user, std::nullopt, std::nullopt, std::nullopt));
    co_return;
}

QCoro::Task<> HomeBloc::on(UpdateUserRoleData update)
{
    // A demoted administrator loses the Employees tab: back to General first.
    if (update.role != state().userRole && update.role != domain::UserRole::admin)
        switchTab(HomeTabs::general);
    // Emitted after the tab change: with the role first, the side bar would be rebuilt with two
    // entries while the index could still be 2.
    emitState(state().copyWith(std::nullopt, update.role, std::nullopt, std::nullopt));
    co_return;
}

QCoro::Task<> HomeBloc::on(MenuExpandedChanged change)
{
    emitState(state().copyWith(std::nullopt, std::nullopt, change.value, std::nullopt));
    co_return;
}

QCoro::Task<> HomeBloc::on(ChangeTab change)
{
    switchTab(change.index);
    co_return;
}

void HomeBloc::switchTab(int index)
{
    // The state takes the new tab even when no shell is shown.
    emitState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, index));
    // Only a shell that is shown has tabs to switch.
    if (!m_router || !m_router->tabsRouter())
        return;
    m_router->switchTab(index);
    // Choosing a tab, also the one shown, closes any history opened inside the lists.
    m_router->resetNestedStack(QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name));
    m_router->resetNestedStack(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
}

QCoro::Task<> HomeBloc::on(LogOut)
{
    // A copy held by the coroutine itself, so nothing after the wait reads a member of this
    // container, which may be gone by then.
    std::shared_ptr<AppRouter> router = m_router;
    try {
        co_await m_logOut->execute(NoParams{});
    } catch (const std::exception &e) {
        qCWarning(lcHome) << "sign-out did not complete:" << e.what();
    }
    // The sign-in page even when the session could no longer be renewed and nothing was cleared.
    if (router)
        AuthNavigation::goToNonAuthZone(*router);
}

} // namespace corvane
