#include "app/main_common.h"

#include "app/app.h"
#include "app/desktop/desktop_window_helper.h"
#include "app/desktop/single_instance.h"
#include "app/desktop/tray_status_icon.h"
#include "app/init_di.h"
#include "app/update/dialog_update_prompt.h"
#include "core/auto_launch/auto_launch_service.h"
#include "core/config/app_config.h"
#include "core/localization/app_localization.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "data/device_info/device_info_service.h"
#include "navigation/app_router.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcStartup, "corvane.startup")

namespace corvane {

namespace {
App *s_rootView = nullptr;
std::shared_ptr<AppScopes> s_scopes;
// The one window of the run; the root view fills it once the registry is up.
QWidget *s_window = nullptr;
DesktopWindowHelper *s_windowHelper = nullptr;
} // namespace

QCoro::Task<int> mainCommon()
{
    // 1. UI binding: the QApplication exists; name the program for the platform.
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    // The client's fonts, palette and the look of the few stock controls it keeps.
    ui::AppTheme::apply(*qApp);

    // 2. Translations.
    AppLocalization::init();

    // 3. Window preparation: the window exists from here on, centred, and its close button only
    // takes the focus away.
    s_window = new QWidget;
    s_window->setObjectName(QStringLiteral("mainWindow"));
    s_window->setWindowTitle(QApplication::applicationDisplayName());
    // Assistive technology names the window by its title.
    s_window->setAccessibleName(s_window->windowTitle());
    auto *windowLayout = new QVBoxLayout(s_window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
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
    try {
        s_scopes = initDI(Registry::instance());
    } catch (const ConfigError &e) {
        const QString text = QString::fromUtf8(e.what());
        qCCritical(lcStartup).noquote() << text;
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
        co_return 1;
    }

    // 8. The root view.
    s_rootView = new App(*Registry::instance().get<AppRouter>(), s_window);
    windowLayout->addWidget(s_rootView);
    s_window->show();
    // Beside the window: its tray status icon, which also answers a later start of the program.
    auto *tray = new TrayStatusIcon(s_window, s_window);
    if (SingleInstance *instance = SingleInstance::current())
        QObject::connect(instance, &SingleInstance::activationRequested, tray, &TrayStatusIcon::showWindow);
    co_return 0;
}

} // namespace corvane
