#include "features/auth/sign_in_bloc.h"

#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/popup_notification.h"
#include "domain/auth/sign_in_use_case.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"

namespace corvane {

SignInBloc::SignInBloc(std::shared_ptr<AppRouter> router, std::shared_ptr<domain::SignInUseCase> signIn,
                       std::shared_ptr<AppScopes> scopes)
    : Bloc(SignInState{})
    , m_router(std::move(router))
    , m_signIn(std::move(signIn))
    , m_scopes(std::move(scopes))
{
}

std::shared_ptr<SignInBloc> SignInBloc::make(std::shared_ptr<AppRouter> router,
                                             std::shared_ptr<domain::SignInUseCase> signIn,
                                             std::shared_ptr<AppScopes> scopes)
{
    return std::shared_ptr<SignInBloc>(new SignInBloc(std::move(router), std::move(signIn), std::move(scopes)));
}

std::shared_ptr<SignInBloc> SignInBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<AppRouter>(), r.get<domain::SignInUseCase>(), r.get<AppScopes>());
}

QCoro::Task<> SignInBloc::handle(SignInEvent event)
{
    return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
}

QCoro::Task<> SignInBloc::on(GoBackToTryAgainAction)
{
    emitState(state().copyWith(false));
    co_return;
}

QCoro::Task<> SignInBloc::on(SignInAction)
{
    // A press while an attempt runs (the button is back after "try again") starts afresh: the new
    // attempt replaces the running one, whose outcome is dropped here, so one user's action never
    // pushes the signed-in part twice.
    const quint64 attempt = ++m_attempts;
    emitState(state().copyWith(true));
    std::optional<ErrorPopupNotification> failure;
    try {
        co_await m_signIn->execute(NoParams{});
        if (attempt != m_attempts)
            co_return;
        m_scopes->pushAuth();
    } catch (...) {
        if (attempt != m_attempts)
            co_return;
        // An AppException by its message and details, anything else by its text.
        failure = ErrorPopupNotification::fromFailure(std::current_exception());
    }
    if (failure && m_router)
        PopupNavigation::showPopup(*m_router, *failure);
    emitState(state().copyWith(false));
}

} // namespace corvane
