#include "features/splash/splash_screen.h"

#include "core/async/detach.h"
#include "core/auto_update/check_update_use_case.h"
#include "core/auto_update/setup_auto_update_use_case.h"
#include "core/errors/error_text.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "navigation/app_router.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSplash, "corvane.splash")

namespace corvane {

namespace {
// The update steps come before the zone decision and never hold it up: a feed that cannot be set
// up is logged and start-up goes on; the check itself does not wait for the network.
QCoro::Task<> runUpdateSteps()
{
    try {
        co_await Registry::instance().get<SetupAutoUpdateUseCase>()->execute();
        co_await Registry::instance().get<CheckUpdateUseCase>()->execute();
    } catch (...) {
        qCWarning(lcSplash).noquote() << "self-update set-up failed:" << describeException(std::current_exception());
    }
}

// Until sign-in lands the splash only waits for the registry, runs the update steps and shows the
// sign-in page.
QCoro::Task<> leaveSplash(QPointer<SplashScreen> screen)
{
    co_await Registry::instance().allReady();
    if (!screen)
        co_return;
    co_await runUpdateSteps();
    if (!screen)
        co_return;
    AuthNavigation::goToNonAuthZone(*Registry::instance().get<AppRouter>());
}
} // namespace

SplashScreen::SplashScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(AppLocalization::translate(QStringLiteral("signInScreen.welcome"))
                                 .remove(QStringLiteral("<colored>"))
                                 .remove(QStringLiteral("</colored>")),
                             this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    detach(leaveSplash(this), QStringLiteral("splash"));
}

} // namespace corvane
