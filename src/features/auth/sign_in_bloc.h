/*
 * Runs sign-in attempts and publishes whether the page should show the browser step. The public
 * calls add events, and handle() visits the variant to reach the on() overload for each. An
 * attempt raises the flag, awaits the use case, then opens the signed-in scope or shows an error
 * popup, and lowers the flag. Going back only lowers the flag: the running attempt goes on and
 * still counts until a newer one starts.
 */
#pragma once

#include "core/bloc/bloc.h"

#include <memory>
#include <variant>

namespace corvane {

class AppRouter;
class AppScopes;
namespace domain {
class SignInUseCase;
}

struct SignInState
{
    // True while a sign-in runs and the user is expected to finish the Google step in the browser.
    bool isSigningIn = false;

    bool operator==(const SignInState &) const = default;
    // An empty optional keeps the current flag, which is how "not given" differs from an explicit
    // false.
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
    static std::shared_ptr<SignInBloc> make(std::shared_ptr<AppRouter> router,
                                            std::shared_ptr<domain::SignInUseCase> signIn,
                                            std::shared_ptr<AppScopes> scopes);
    static std::shared_ptr<SignInBloc> create();

    void signIn() { add(SignInAction{}); }
    void goBackToTryAgain() { add(GoBackToTryAgainAction{}); }

protected:
    // Protected, so outside code gets the bloc from make() or create(), already held by a
    // shared_ptr.
    SignInBloc(std::shared_ptr<AppRouter> router, std::shared_ptr<domain::SignInUseCase> signIn,
               std::shared_ptr<AppScopes> scopes);
    QCoro::Task<> handle(SignInEvent event) override;

private:
    QCoro::Task<> on(SignInAction);
    QCoro::Task<> on(GoBackToTryAgainAction);

    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<domain::SignInUseCase> m_signIn;
    std::shared_ptr<AppScopes> m_scopes;
    // Numbers the sign-ins; only the newest one's outcome counts.
    quint64 m_attempts = 0;
};

} // namespace corvane
