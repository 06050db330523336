#include "platform/app_version_info.h"

namespace corvane::platform {

AppVersionInfo currentAppVersionInfo()
{
    // Linux builds carry no signature of their own; the packages are signed by the repository.
    return AppVersionInfo{
        QStringLiteral(CORVANE_APP_NAME),
        QStringLiteral(CORVANE_PACKAGE_NAME),
        QStringLiteral(CORVANE_VERSION),
        QStringLiteral(CORVANE_BUILD_NUMBER),
        QString(),
    };
}

} // namespace corvane::platform
