#include "app/main_common.h"
#include "core/async/sync_await.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral(CORVANE_PACKAGE_NAME));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));

    const int startupCode = corvane::syncAwait(corvane::mainCommon(), std::chrono::hours(24));
    const int code = startupCode != 0 ? startupCode : QApplication::exec();
    corvane::shutdownCommon();
    return code;
}
