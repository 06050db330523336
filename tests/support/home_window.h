/*
 * Builds a real router, home bloc and application window around a session supplied by the test and
 * a fixed user, then shows the home route. The bloc, the page builders and the window all depend
 * on the router, so construction starts with it and destruction ends with it. Tests drive the
 * result through the public `router`, `bloc` and `window`.
 */
#pragma once

#include "app/app.h"
#include "domain/auth/auth_repository.h"
#include "domain/auth/log_out_use_case.h"
#include "domain/session/get_current_user_role_use_case.h"
#include "domain/session/observe_user_role_use_case.h"
#include "domain/session/session_repository.h"
#include "domain/user/get_current_user_use_case.h"
#include "domain/user/observe_user_use_case.h"
#include "domain/user/user_repository.h"
#include "features/home/home_bloc.h"
#include "features/home/home_screen.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"
#include "support/plain_pages.h"

#include <QTest>
#include <QVBoxLayout>

namespace corvane::test {

// The signed-in window as the program builds it (its window, the root view, the home shell with
// header, side bar and footer) over the given session and user; each tab shows the page given for
// it, a plain one otherwise.
class HomeWindow
{
public:
    class SignedInUser : public domain::UserRepository
    {
    public:
        ValueStream<domain::User> users{anna()};
        static domain::User anna()
        {
            domain::User u;
            u.firstName = QStringLiteral("Anna");
            u.lastName = QStringLiteral("Kowalska");
            u.jobTitle = QStringLiteral("Security officer");
            return u;
        }
        // The stream is created with a user in it, so there is a value to dereference.
        domain::User user() const override { return *users.value(); }
        ValueStream<domain::User> userStream() const override { return users; }
    };

    HomeWindow(std::shared_ptr<domain::SessionRepository> session, QHash<QString, PageBuilder> tabPages = {})
    {
        PageTable pages = std::move(tabPages);
        // Inserted after the caller's pages, so this builder replaces one given for the home
        // route. It reads `bloc` through `this` when it runs, not when it is stored here, since
        // the bloc needs the router and is made later.
        pages.insert(QString::fromLatin1(routes::HomeRoute.name),
                     [this](const PageContext &c) -> QWidget * { return new HomeScreen(bloc, c.outlet); });
        router = std::make_shared<AppRouter>(test::withPlainPages(pages));
        auto users = std::make_shared<SignedInUser>();
        bloc = HomeBloc::make(router, std::make_shared<domain::GetCurrentUserRoleUseCase>(session),
                              std::make_shared<domain::GetCurrentUserUseCase>(users),
                              std::make_shared<domain::LogOutUseCase>(nullptr, nullptr, nullptr),
                              std::make_shared<domain::ObserveUserRoleUseCase>(session),
                              std::make_shared<domain::ObserveUserUseCase>(users));
        window.reset(App::createWindow());
        window->layout()->addWidget(new App(*router, window.get()));
        // Navigation comes after the bloc is set, because showing home runs the builder that
        // passes it to the screen.
        router->replaceAll(Route::home());
        window->resize(1300, 800);
        window->show();
        window->activateWindow();
    }

    ~HomeWindow()
    {
        // The bloc is closed while the screen and router still exist. The window goes next, as its
        // App was given a reference to the router, which is released last.
        bloc->close();
        window.reset();
        router.reset();
    }

    // Searches the live widget tree, so the result is null when no home screen is in the window.
    HomeScreen *home() const { return window->findChild<HomeScreen *>(); }

    std::shared_ptr<AppRouter> router;
    std::shared_ptr<HomeBloc> bloc;
    std::unique_ptr<QWidget> window;
};

} // namespace corvane::test
