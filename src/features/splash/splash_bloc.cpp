/*
 * Runs the start-up decision as one coroutine: the two update steps, then the authorization check,
 * then a move to one of two zones. `create` takes the dependencies from the registry and hands
 * them to `make`, which builds the container and adds its single event; `handle` passes that event
 * to `on`. The state carries no data, so the outcome is navigation alone.
 */
#include "features/splash/splash_bloc.h"

#include "core/auto_update/check_update_use_case.h"
#include "core/auto_update/setup_auto_update_use_case.h"
#include "core/errors/error_text.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "domain/auth/is_authorized_use_case.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSplashBloc, "corvane.splash")

namespace corvane {

SplashBloc::SplashBloc(std::shared_ptr<SetupAutoUpdateUseCase> setupAutoUpdate,
                       std::shared_ptr<CheckUpdateUseCase> checkUpdate,
                       std::shared_ptr<domain::IsAuthorizedUseCase> isAuthorized, std::shared_ptr<AppScopes> scopes,
                       std::shared_ptr<AuthZoneNavigator> navigator)
    : Bloc(SplashState{})
    , m_setupAutoUpdate(std::move(setupAutoUpdate))
    , m_checkUpdate(std::move(checkUpdate))
    , m_isAuthorized(std::move(isAuthorized))
    , m_scopes(std::move(scopes))
    , m_navigator(std::move(navigator))
{
}

std::shared_ptr<SplashBloc> SplashBloc::make(std::shared_ptr<SetupAutoUpdateUseCase> setupAutoUpdate,
                                             std::shared_ptr<CheckUpdateUseCase> checkUpdate,
                                             std::shared_ptr<domain::IsAuthorizedUseCase> isAuthorized,
                                             std::shared_ptr<AppScopes> scopes,
                                             std::shared_ptr<AuthZoneNavigator> navigator)
{
    // The constructor is protected, so `std::make_shared` could not call it; a member may use
    // `new`.
    std::shared_ptr<SplashBloc> bloc(new SplashBloc(std::move(setupAutoUpdate), std::move(checkUpdate),
                                                    std::move(isAuthorized), std::move(scopes), std::move(navigator)));
    bloc->add(SplashInit{});
    return bloc;
}

std::shared_ptr<SplashBloc> SplashBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<SetupAutoUpdateUseCase>(), r.get<CheckUpdateUseCase>(), r.get<domain::IsAuthorizedUseCase>(),
                r.get<AppScopes>(), r.get<AuthZoneNavigator>());
}

QCoro::Task<> SplashBloc::handle(SplashEvent event)
{
    // Picks the `on` overload by the event's type; an event type added to the variant without an
    // overload does not compile.
    return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
}

QCoro::Task<> SplashBloc::on(SplashInit)
{
    // A feed that cannot be set up or checked must not keep the user out: log it and decide.
    try {
        // The check starts only after the setup has finished. When the setup throws, the check is
        // skipped as well and control goes on to the authorization question.
        co_await m_setupAutoUpdate->execute(NoParams{});
        co_await m_checkUpdate->execute(NoParams{});
    } catch (...) {
        qCWarning(lcSplashBloc).noquote() << "self-update:" << describeException(std::current_exception());
    }
    const bool authorized = co_await m_isAuthorized->execute(NoParams{});
    // The screen may have closed this container while a step was awaited; without this test a
    // splash already gone would still switch the zone.
    if (isClosed())
        co_return;
    if (authorized)
        m_scopes->pushAuth();
    else
        m_navigator->goToNonAuthZone();
}

} // namespace corvane
