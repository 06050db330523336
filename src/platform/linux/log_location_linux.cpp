#include "platform/log_location.h"

#include <QDir>

namespace corvane::platform {

QString logFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/" CORVANE_PACKAGE_NAME));
}

} // namespace corvane::platform
