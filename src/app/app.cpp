#include "app/app.h"

#include "core/navigation/popup_presenter.h"
#include "core/registry/registry.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"
#include "navigation/routes.h"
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

namespace {
// The layers below the router cannot reach PopupNavigation; they raise popups through this.
// Popups asked for while no page is shown, or after the router is gone, are logged and dropped.
class RouterPopupPresenter : public PopupPresenter
{
public:
    explicit RouterPopupPresenter(AppRouter &router)
        : m_router(&router)
    {
    }
    void showPopup(const PopupNotification &popup) override
    {
        if (!m_router)
            return;
        try {
            PopupNavigation::showPopup(*m_router, popup);
        } catch (const PopupNavigationError &e) {
            qCWarning(lcApp) << "popup dropped:" << e.what();
        }
    }

private:
    QPointer<AppRouter> m_router;
};
} // namespace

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
    Registry::instance().registerInstance<PopupPresenter>(std::make_shared<RouterPopupPresenter>(router));
    // A service that cannot be built keeps the app where it is (for instance on the sign-in page
    // after a successful sign-in); say so instead of doing nothing.
    connect(&Registry::instance(), &Registry::registrationFailed, popups, [popups](const QString &reason) {
        ErrorPopupNotification popup =
            ErrorPopupNotification::fromFailureText(QStringLiteral("errors.unknownException"));
        popup.details = reason;
        // It stays until read: the app is stuck until the user does something about it.
        popup.lifetime = NotificationLifetime::infinite();
        popups->showPopup(popup);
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
