#include "domain/auth/log_out_use_case.h"

#include "core/registry/app_scopes.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "domain/auth/auth_repository.h"

namespace corvane::domain {

LogOutUseCase::LogOutUseCase(std::shared_ptr<AuthRepository> repository, std::shared_ptr<AuthZoneNavigator> navigator,
                             std::shared_ptr<AppScopes> scopes)
    : m_repository(std::move(repository))
    , m_navigator(std::move(navigator))
    , m_scopes(std::move(scopes))
{
}

QCoro::Task<> LogOutUseCase::execute(const NoParams &)
{
    // Hold everything: popping the scope below drops the registry's references to this object.
    auto repository = m_repository;
    auto navigator = m_navigator;
    auto scopes = m_scopes;
    // A session that no longer counts as authorized (expired beyond renewal) has nothing to end or
    // clear, but its scope must go all the same: left behind, it keeps its streaming connection
    // open, and the next sign-in would stack a second scope with a second connection on top.
    if (co_await repository->isAuthorized())
        co_await repository->logOut();
    navigator->goToNonAuthZone();
    co_await scopes->popScope();
}

} // namespace corvane::domain
