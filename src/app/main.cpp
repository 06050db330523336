#include "app/desktop/single_instance.h"
#include "app/main_common.h"
#include "core/async/sync_await.h"
#include "core/logging/app_log.h"
#include "platform/log_location.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral(CORVANE_PACKAGE_NAME));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    // The desktop entry's id, which Wayland compositors and AppStream know the program by.
    QApplication::setDesktopFileName(QStringLiteral(CORVANE_APP_ID));

    // A second start hands over to the running program before it opens anything of its own.
    corvane::SingleInstance instance(QApplication::applicationName());
    if (!instance.claim())
        return 0;
    // From here on every log line also goes to the log file (only one program writes to it).
    corvane::AppLog::install(corvane::platform::logFolder());

    const int startupCode = corvane::syncAwait(corvane::mainCommon(), std::chrono::hours(24));
    const int code = startupCode != 0 ? startupCode : QApplication::exec();
    corvane::shutdownCommon();
    return code;
}
