#include "platform/owner_only_file.h"

#include "platform/platform_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

// The profile folders these files live in (AppData) carry an access list for the user, the
// administrators and the system only, and new files inherit it: nothing is to be narrowed here.
namespace corvane::platform {

void makeOwnerOnlyFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("the folder cannot be created: %1").arg(folder));
}

void writeOwnerOnlyFile(const QString &path, const QByteArray &content,
                        const std::function<void(const QString &)> &created)
{
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(QStringLiteral("the file cannot be created: %1: %2").arg(path, file.errorString()));
    if (created)
        created(file.fileName());
    if (file.write(content) != content.size() || !file.commit())
        throw PlatformError(QStringLiteral("the file cannot be written: %1: %2").arg(path, file.errorString()));
}

void restrictToOwner(const QString &)
{
    // The preferences store is the registry here (HKCU), whose key is the user's own.
}

} // namespace corvane::platform
