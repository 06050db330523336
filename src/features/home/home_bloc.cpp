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
    if (role == domain::UserRole::admin)
        return {general, myDevices, employees};
    return {general, myDevices};
}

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

HomeBloc::~HomeBloc()
{
    closeBloc();
}

std::shared_ptr<HomeBloc> HomeBloc::create()
{
    auto &r = Registry::instance();
    auto bloc = std::make_shared<HomeBloc>(
        r.get<AppRouter>(), r.get<domain::GetCurrentUserRoleUseCase>(), r.get<domain::GetCurrentUserUseCase>(),
        r.get<domain::LogOutUseCase>(), r.get<domain::ObserveUserRoleUseCase>(), r.get<domain::ObserveUserUseCase>());
    bloc->start();
    return bloc;
}

void HomeBloc::start()
{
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

void HomeBloc::closeBloc()
{
    m_userSubscription.cancel();
    m_roleSubscription.cancel();
    close();
}

QCoro::Task<> HomeBloc::handle(HomeEvent event)
{
    if (auto *e = std::get_if<UpdateUserData>(&event)) {
        emitState(state().copyWith(e->user, std::nullopt, std::nullopt, std::nullopt));
    } else if (auto *e = std::get_if<UpdateUserRoleData>(&event)) {
        // A demoted administrator loses the Employees tab: back to General first.
        if (e->role != state().userRole && e->role != domain::UserRole::admin)
            onChangeTab(HomeTabs::general);
        emitState(state().copyWith(std::nullopt, e->role, std::nullopt, std::nullopt));
    } else if (auto *e = std::get_if<MenuExpandedChanged>(&event)) {
        emitState(state().copyWith(std::nullopt, std::nullopt, e->value, std::nullopt));
    } else if (auto *e = std::get_if<ChangeTab>(&event)) {
        onChangeTab(e->index);
    } else if (std::holds_alternative<LogOut>(event)) {
        co_await onLogOut();
    }
}

void HomeBloc::onChangeTab(int index)
{
    emitState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, index));
    // Only a shell that is shown has tabs to switch.
    if (!m_router || !m_router->tabsRouter())
        return;
    m_router->switchTab(index);
    // Choosing a tab, also the one shown, closes any history opened inside the lists.
    m_router->resetNestedStack(QString::fromLatin1(routes::MyDevicesRouterWrapperRoute.name));
    m_router->resetNestedStack(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
}

QCoro::Task<> HomeBloc::onLogOut()
{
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
