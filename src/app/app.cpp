#include "app/app.h"

#include "core/registry/registry.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/menu/menu_modal_layer.h"
#include "ui_kit/popups/popup_notifications_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

// Start-up timing for the footprint benchmark; off unless the logging rules ask for it.
Q_LOGGING_CATEGORY(lcFrames, "corvane.frames", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "corvane.app")

namespace corvane {

QWidget *App::createWindow()
{
    auto *window = new QWidget;
    // A plain widget is exposed as a nameless filler; screen readers announce a frame by its title.
    // The role goes first: titling the window may already build its accessible interface.
    ui::setAccessibleRole(window, QAccessible::Window);
    window->setObjectName(QStringLiteral("mainWindow"));
    window->setWindowTitle(QGuiApplication::applicationDisplayName());
    window->setAccessibleName(window->windowTitle());
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    return window;
}

App::App(AppRouter &router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("App"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colors().white);
    p.setColor(QPalette::WindowText, ui::colors().darkText);
    setPalette(p);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *navigator = router.rootNavigator();
    auto *popups = new ui::PopupNotificationsWidget(navigator, this);
    layout->addWidget(popups);
    // A service that cannot be built keeps the app where it is (for instance on the sign-in page
    // after a successful sign-in); say so instead of doing nothing.
    connect(&Registry::instance(), &Registry::registrationFailed, popups,
            [router = QPointer<AppRouter>(&router)](const QString &reason) {
                ErrorPopupNotification popup =
                    ErrorPopupNotification::fromFailureText(QStringLiteral("errors.unknownException"));
                popup.details = reason;
                // It stays until read: the app is stuck until the user does something about it.
                popup.lifetime = NotificationLifetime::infinite();
                if (router)
                    PopupNavigation::showPopup(*router, popup);
            });
    ui::MenuModalLayer::closeAllOnRouteChange(router);
    router.replaceAll(Route::splash());
}

App::~App()
{
    // The router owns its navigator; take it back before this widget deletes its children.
    if (auto *layer = findChild<ui::PopupNotificationsWidget *>()) {
        if (QWidget *navigator = layer->child())
            navigator->setParent(nullptr);
    }
}

} // namespace corvane

namespace corvane {

void App::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_firstFramePainted) {
        m_firstFramePainted = true;
        qCInfo(lcFrames).noquote() << "first frame painted";
    }
}

} // namespace corvane
