#include "features/auth/sign_in_bloc.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/navigation/popup_presenter.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "domain/auth/sign_in_use_case.h"

namespace corvane {

SignInBloc::SignInBloc(std::shared_ptr<domain::SignInUseCase> signIn, std::shared_ptr<AppScopes> scopes,
                       std::shared_ptr<PopupPresenter> popups)
    : Bloc(SignInState{})
    , m_signIn(std::move(signIn))
    , m_scopes(std::move(scopes))
    , m_popups(std::move(popups))
{
}

std::shared_ptr<SignInBloc> SignInBloc::create()
{
    auto &r = Registry::instance();
    return std::make_shared<SignInBloc>(r.get<domain::SignInUseCase>(), r.get<AppScopes>(), r.get<PopupPresenter>());
}

QCoro::Task<> SignInBloc::handle(SignInEvent event)
{
    if (std::holds_alternative<SignInAction>(event))
        co_await signIn();
    else
        emitState(state().copyWith(false));
}

QCoro::Task<> SignInBloc::signIn()
{
    // The button comes back while the browser step waits; a second press must not start a
    // second sign-in beside the first (two auth scopes from one user's action). The first
    // attempt is still the one waiting for the browser, so the waiting view comes back.
    emitState(state().copyWith(true));
    if (m_running)
        co_return;
    m_running = true;
    std::optional<PopupRequest> failure;
    try {
        co_await m_signIn->execute(NoParams{});
        m_scopes->pushAuth();
    } catch (const AppException &e) {
        failure = PopupRequest::fromException(e);
    } catch (...) {
        failure = PopupRequest::fromErrorText(describeException(std::current_exception()));
    }
    m_running = false;
    if (failure && m_popups)
        m_popups->showPopup(*failure);
    emitState(state().copyWith(false));
}

} // namespace corvane
