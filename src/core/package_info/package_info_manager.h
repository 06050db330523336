#pragma once

#include "core/package_info/app_info.h"

#include <QCoroTask>

namespace corvane {

// Reads the platform's description of the running program (on Linux fixed by the build, on
// Windows the executable's version resource).
class PackageInfoManager
{
public:
    static QCoro::Task<AppInfo> getAppInfo();
    // The same, for callers outside a coroutine (the footer, the update check).
    static AppInfo appInfo();
};

} // namespace corvane
