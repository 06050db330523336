/*
 * Lays out the welcome column at once, then starts a coroutine that waits for the registry before
 * it creates the state container. The loader is therefore in place during the wait, and the
 * container does the navigating. The destructor closes the container, which stops a decision still
 * in progress from changing the zone.
 */
#include "features/splash/splash_screen.h"

#include "core/async/detach.h"
#include "core/errors/error_text.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "features/splash/splash_bloc.h"

#include "ui_kit/controls/app_loader.h"
#include "ui_kit/controls/welcome_text_widget.h"

#include <QGridLayout>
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
        // The widget may be destroyed during the wait; the `QPointer` is null then, and writing
        // `m_bloc` would touch freed memory.
        if (!screen)
            co_return;
        try {
            screen->m_bloc = SplashBloc::create();
        } catch (...) {
            // `m_bloc` stays null after a failure, so the screen keeps showing its loader.
            qCCritical(lcSplashScreen).noquote()
                << "start-up cannot go on:" << describeException(std::current_exception());
        }
    }
};

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // The same column as the sign-in page, so the welcome does not jump when the page changes.
    constexpr int contentWidth = 440;
    constexpr int welcomeToLoader = 48;
    auto *grid = new QGridLayout(this);
    auto *content = new QWidget(this);
    content->setFixedWidth(contentWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ui::WelcomeTextWidget(content));
    column->addSpacing(welcomeToLoader);
    column->addWidget(new ui::AppLoader(ui::AppLoaderSize::big, content), 0, Qt::AlignHCenter);
    grid->addWidget(content, 0, 0, Qt::AlignCenter);
    detach(SplashScreenAccess::startWhenReady(this), QStringLiteral("splash"));
}

SplashScreen::~SplashScreen()
{
    // Null when the screen goes before the services are ready.
    if (m_bloc)
        m_bloc->close();
}

} // namespace corvane
