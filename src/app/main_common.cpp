#include "app/main_common.h"

#include "app/app.h"
#include "core/registry/app_scopes.h"
#include "app/init_di.h"
#include "core/config/app_config.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "navigation/app_router.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcStartup, "corvane.startup")

namespace corvane {

namespace {
App *s_rootView = nullptr;
std::shared_ptr<AppScopes> s_scopes;

constexpr int kInitialWidth = 1300;
constexpr int kInitialHeight = 800;
constexpr int kMinimumWidth = 1000;
constexpr int kMinimumHeight = 800;
} // namespace

QCoro::Task<int> mainCommon()
{
    // 1. UI binding: the QApplication exists; name the program for the platform.
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));

    // 2. Translations.
    AppLocalization::init();

    // 3.–6. Window preparation, start at log-on, window sizes and device information arrive with
    // the desktop host and device identity.

    // 7. Registry and the pre-auth scope. A configuration that cannot be used stops here with
    // one clear message.
    try {
        AppConfig::fromFlavor();
    } catch (const ConfigError &e) {
        const QString text = QString::fromUtf8(e.what());
        qCCritical(lcStartup).noquote() << text;
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
        co_return 1;
    }
    s_scopes = initDI(Registry::instance());

    // 8. The root view.
    s_rootView = new App(*Registry::instance().get<AppRouter>());
    s_rootView->setMinimumSize(kMinimumWidth, kMinimumHeight);
    s_rootView->resize(kInitialWidth, kInitialHeight);
    s_rootView->show();
    co_return 0;
}

} // namespace corvane
