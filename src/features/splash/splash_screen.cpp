#include "features/splash/splash_screen.h"

#include "core/async/detach.h"
#include "core/errors/error_text.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "features/splash/splash_bloc.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSplashScreen, "corvane.splash")

namespace corvane {

struct SplashScreenAccess
{
    // The container is created only once every pre-auth service exists.
    static QCoro::Task<> startWhenReady(QPointer<SplashScreen> screen)
    {
        co_await Registry::instance().allReady();
        if (!screen)
            co_return;
        try {
            screen->m_bloc = SplashBloc::create();
        } catch (...) {
            qCCritical(lcSplashScreen).noquote()
                << "start-up cannot go on:" << describeException(std::current_exception());
        }
    }
};

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(AppLocalization::translate(QStringLiteral("signInScreen.welcome"))
                                 .remove(QStringLiteral("<colored>"))
                                 .remove(QStringLiteral("</colored>")),
                             this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    detach(SplashScreenAccess::startWhenReady(this), QStringLiteral("splash"));
}

SplashScreen::~SplashScreen()
{
    if (m_bloc)
        m_bloc->close();
}

} // namespace corvane
