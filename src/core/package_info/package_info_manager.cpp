/*
 * Copies the platform's version record into an AppInfo; the coroutine form wraps the direct one
 * and awaits nothing.
 */
#include "core/package_info/package_info_manager.h"

#include "platform/app_version_info.h"

namespace corvane {

QString AppInfo::fullVersion() const
{
    if (buildNumber.isEmpty())
        return version;
    return version + u'.' + buildNumber;
}

QCoro::Task<AppInfo> PackageInfoManager::getAppInfo()
{
    co_return appInfo();
}

AppInfo PackageInfoManager::appInfo()
{
    const platform::AppVersionInfo v = platform::currentAppVersionInfo();
    return AppInfo{v.appName, v.packageName, v.version, v.buildNumber, v.buildSignature};
}

} // namespace corvane
