/*
 * Fixed platform names; only the update feed's name includes the architecture.
 */
#include "platform/platform_name.h"

namespace corvane::platform {

QString updateFeedOs()
{
    return QStringLiteral("windows-x64");
}

QString operatingSystemName()
{
    return QStringLiteral("windows");
}

} // namespace corvane::platform
