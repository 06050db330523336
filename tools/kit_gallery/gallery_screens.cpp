/*
 * Provides the pages seen before signing in, each built by a function that returns a new widget
 * without a parent. The sign-in screen appears twice: with no bloc behind it, and with a bloc
 * whose sign-in has been started and is held up by a repository that never finishes.
 */
#include "gallery_screens.h"

#include "domain/auth/auth_repository.h"
#include "domain/auth/sign_in_use_case.h"
#include "features/auth/sign_in_bloc.h"
#include "features/auth/sign_in_screen.h"
#include "features/splash/splash_screen.h"

#include <QCoroSignal>
#include <QTimer>

namespace corvane::gallery {

namespace {
// A sign-in that waits in the browser step for as long as the gallery runs.
class BrowserStepRepository : public domain::AuthRepository
{
public:
    QCoro::Task<> signIn() override
    {
        // The timer is never started, so its timeout never comes and the coroutine stays suspended
        // here. It lives in the coroutine's frame and so lasts as long as the wait.
        QTimer never;
        co_await qCoro(&never, &QTimer::timeout);
    }
    QCoro::Task<bool> isAuthorized() override { co_return false; }
    QCoro::Task<> logOut() override { co_return; }
};

QWidget *signInButtonView()
{
    return new SignInScreen(nullptr);
}

QWidget *browserWaitView()
{
    auto useCase = std::make_shared<domain::SignInUseCase>(std::make_shared<BrowserStepRepository>());
    auto bloc = SignInBloc::make(nullptr, useCase, nullptr);
    auto *screen = new SignInScreen(bloc);
    // Started after the screen has been given the bloc, so the screen is there when the sign-in
    // begins.
    bloc->signIn();
    return screen;
}

QWidget *splash()
{
    return new SplashScreen;
}
} // namespace

QList<GallerySection> galleryScreens(QSize window)
{
    return {
        {QStringLiteral("screen-sign-in"), signInButtonView, window},
        {QStringLiteral("screen-browser-wait"), browserWaitView, window},
        {QStringLiteral("screen-splash"), splash, window},
    };
}

} // namespace corvane::gallery
