/*
 * Looks up the application name, then registers the running executable's path for automatic start.
 */
#include "core/auto_launch/auto_launch_service.h"

#include "core/package_info/package_info_manager.h"
#include "platform/auto_start.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAutoLaunch, "corvane.autolaunch")

namespace corvane {

QCoro::Task<> AutoLaunchService::setup()
{
    const AppInfo info = co_await PackageInfoManager::getAppInfo();
    // Only a PlatformError is absorbed; an exception from the lookup above leaves through the
    // task.
    try {
        platform::enableAutoStart(info.appName, QCoreApplication::applicationFilePath());
    } catch (const platform::PlatformError &e) {
        qCWarning(lcAutoLaunch).noquote() << e.text();
    }
}

} // namespace corvane
