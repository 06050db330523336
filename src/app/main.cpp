#include "app/desktop/single_instance.h"
#include "app/main_common.h"
#include "core/async/sync_await.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral(CORVANE_PACKAGE_NAME));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    // A second start hands over to the running program before it opens anything of its own.
    corvane::SingleInstance instance(QApplication::applicationName());
    if (!instance.claim())
        return 0;

    const int startupCode = corvane::syncAwait(corvane::mainCommon(), std::chrono::hours(24));
    const int code = startupCode != 0 ? startupCode : QApplication::exec();
    corvane::shutdownCommon();
    return code;
}
