#include "features/splash/splash_screen.h"

#include "core/async/detach.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "navigation/app_router.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace corvane {

namespace {
// Until sign-in lands the splash only waits for the registry and shows the sign-in page.
QCoro::Task<> leaveSplash(QPointer<SplashScreen> screen)
{
    co_await Registry::instance().allReady();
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
