#include "platform/log_location.h"

#include <QCoreApplication>
#include <QDir>

namespace corvane::platform {

QString logFolder()
{
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (local.isEmpty() || !QDir::isAbsolutePath(local))
        return {};
    // The organisation's folder under the user's local application data, as Windows programs do.
    QString owner = QCoreApplication::organizationName();
    if (owner.isEmpty())
        owner = QStringLiteral("Corvane");
    return QDir::toNativeSeparators(QDir::cleanPath(local + u'/' + owner + QStringLiteral("/logs")));
}

} // namespace corvane::platform
