#include "platform/instance_folder.h"

#include "platform/log_location.h"
#include "platform/platform_error.h"

#include <QDir>

namespace corvane::platform {

QString instanceFolder()
{
    // The user's local application data is the user's own (its ACL admits only the user, the
    // system and administrators); the named pipe itself is limited to the user by QLocalServer.
    const QString logs = logFolder();
    if (logs.isEmpty())
        throw PlatformError(QStringLiteral("instance folder: LOCALAPPDATA is not set"));
    const QString own = QDir::cleanPath(logs + QStringLiteral("/../instance"));
    if (!QDir().mkpath(own))
        throw PlatformError(QStringLiteral("instance folder %1: cannot be created").arg(own));
    return QDir::toNativeSeparators(own);
}

} // namespace corvane::platform
