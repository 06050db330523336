/*
 * Fixed platform names; the one for the update feed includes the architecture.
 */
#include "platform/platform_name.h"

namespace corvane::platform {

QString updateFeedOs()
{
    return QStringLiteral("linux-x64");
}

QString operatingSystemName()
{
    return QStringLiteral("linux");
}

} // namespace corvane::platform
