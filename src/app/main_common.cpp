#include "app/main_common.h"

#include "app/app.h"
#include "app/desktop/desktop_window_helper.h"
#include "app/desktop/single_instance.h"
#include "app/desktop/tray_status_icon.h"
#include "app/init_di.h"
#include "app/update/dialog_update_prompt.h"
#include "core/async/sync_await.h"
#include "core/auto_launch/auto_launch_service.h"
#include "core/config/app_config.h"
#include "core/localization/app_localization.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/popup_notification.h"
#include "data/device_info/device_info_service.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"
#include "platform/termination_request.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QLayout>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QNetworkProxyFactory>

Q_LOGGING_CATEGORY(lcStartup, "corvane.startup")

namespace corvane {

namespace {
App *s_rootView = nullptr;
std::shared_ptr<AppScopes> s_scopes;
// The one window of the run; the root view fills it once the registry is up.
QWidget *s_window = nullptr;
DesktopWindowHelper *s_windowHelper = nullptr;

void showEarlyFailures(AppRouter &router, const QStringList &reasons)
{
    for (const QString &reason : reasons) {
        ErrorPopupNotification popup =
            ErrorPopupNotification::fromFailureText(QStringLiteral("errors.unknownException"));
        popup.details = reason;
        // It stays until read: the app cannot go on until the user does something about it.
        popup.lifetime = NotificationLifetime::infinite();
        PopupNavigation::showPopup(router, popup);
    }
}
} // namespace

QCoro::Task<int> mainCommon()
{
    // 1. UI binding: the QApplication exists; name the program for the platform.
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    // The client's fonts, palette and the look of the few stock controls it keeps.
    ui::AppTheme::apply(*qApp);
    // Calls and the streaming connection take the proxy the system names for each address (on
    // Windows its WinHTTP/Internet settings, on Linux the usual proxy variables).
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    // The operating system asking the program to end stops the event loop, so that
    // shutdownCommon() runs.
    platform::quitOnTerminationRequest();

    // 2. Translations.
    AppLocalization::init();

    // 3. Window preparation: the window exists from here on, centred, and its close button only
    // takes the focus away.
    s_window = App::createWindow();
    s_windowHelper = new DesktopWindowHelper(s_window, s_window);
    co_await s_windowHelper->ensureInitialized();
    Registry::instance().registerInstance<UpdatePrompt>(std::make_shared<DialogUpdatePrompt>(s_window));

    // 4. Start at log-on, written at every start.
    co_await AutoLaunchService::setup();

    // 5. Window sizes.
    co_await s_windowHelper->setSizes();

    // 6. This computer's management data (model, UUID, name), read once for every later sign-in.
    co_await DeviceInfoService::init();

    // 7. Registry and the pre-auth scope. A configuration that cannot be used stops here with
    // one clear message.
    // The configuration is read once, as the scope's first registration.
    // A service may fail while the registry is being filled, before the root view (and with it the
    // popup layer) exists: such failures are kept and shown once it does, so a damaged store never
    // leaves the splash screen up without a word.
    auto earlyFailures = std::make_shared<QStringList>();
    const QMetaObject::Connection collecting =
        QObject::connect(&Registry::instance(), &Registry::registrationFailed, qApp,
                         [earlyFailures](const QString &reason) { earlyFailures->push_back(reason); });
    try {
        s_scopes = initDI(Registry::instance());
    } catch (const ConfigError &e) {
        QObject::disconnect(collecting);
        const QString text = QString::fromUtf8(e.what());
        qCCritical(lcStartup).noquote() << text;
        // Without a screen (the offscreen or minimal platform of automated runs) a modal box would
        // wait for a click nobody can give; the log line above, on standard error, says it all.
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
        co_return 1;
    }

    // 8. The root view.
    const auto router = Registry::instance().get<AppRouter>();
    s_rootView = new App(*router, s_window);
    s_window->layout()->addWidget(s_rootView);
    QObject::disconnect(collecting); // the root view reports later failures itself
    showEarlyFailures(*router, *earlyFailures);
    s_window->show();
    // Beside the window: its tray status icon, which also answers a later start of the program.
    auto *tray = new TrayStatusIcon(s_window, s_window);
    if (SingleInstance *instance = SingleInstance::current())
        QObject::connect(instance, &SingleInstance::activationRequested, tray, &TrayStatusIcon::showWindow);
    co_return 0;
}

void shutdownCommon()
{
    // Widgets first: the root view hands the router's navigator back, and nothing may paint or
    // ask a service once those go.
    delete s_window;
    s_window = nullptr;
    s_rootView = nullptr;
    s_windowHelper = nullptr;
    if (s_scopes && Registry::instance().currentScopeName() == scopeName(AppScopeType::auth)) {
        try {
            syncAwait(s_scopes->popScope(), std::chrono::seconds(5));
        } catch (const std::exception &e) {
            qCWarning(lcStartup).noquote() << "dropping the signed-in scope at exit failed:" << e.what();
        }
    }
    s_scopes.reset();
    Registry::instance().reset();
    // Sockets and timers let go with deleteLater() are gone before the application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qCInfo(lcStartup) << "shut down";
}

} // namespace corvane
