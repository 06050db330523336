#pragma once

#include "core/bloc/bloc.h"

#include <memory>
#include <variant>

namespace corvane {

class AppScopes;
class PopupPresenter;
namespace domain {
class SignInUseCase;
}

struct SignInState
{
    // True while a sign-in runs and the user is expected to finish the Google step in the browser.
    bool isSigningIn = false;

    bool operator==(const SignInState &) const = default;
    SignInState copyWith(std::optional<bool> signingIn) const { return SignInState{signingIn.value_or(isSigningIn)}; }
};

struct SignInAction
{
};
struct GoBackToTryAgainAction
{
};
using SignInEvent = std::variant<SignInAction, GoBackToTryAgainAction>;

class SignInBloc : public Bloc<SignInState, SignInEvent>
{
public:
    SignInBloc(std::shared_ptr<domain::SignInUseCase> signIn, std::shared_ptr<AppScopes> scopes,
               std::shared_ptr<PopupPresenter> popups);
    static std::shared_ptr<SignInBloc> create();

    void signInHelper() { add(SignInAction{}); }
    void goBackToTryAgainHelper() { add(GoBackToTryAgainAction{}); }

protected:
    QCoro::Task<> handle(SignInEvent event) override;

private:
    QCoro::Task<> signIn();

    std::shared_ptr<domain::SignInUseCase> m_signIn;
    std::shared_ptr<AppScopes> m_scopes;
    std::shared_ptr<PopupPresenter> m_popups;
    bool m_running = false;
};

} // namespace corvane
