#include "platform/system_config_folders.h"

#include "platform/windows/native/machine_folder.h"
#include "platform/windows/native/native_error.h"

#include <QDir>

namespace corvane::platform {

QString whyWritableByOthersThanRoot(uint, QFileDevice::Permissions)
{
    // Windows decides by the folder's owner (systemConfigFolders); the POSIX rule has nothing to say here.
    return {};
}

SystemConfigFolders systemConfigFolders()
{
    SystemConfigFolders result;
    std::optional<std::string> programData;
    try {
        programData = native::programDataFolder();
    } catch (const native::NativeError &) {
    }
    if (!programData)
        return result;
    const QString folder = QDir::cleanPath(QString::fromStdString(*programData) + QStringLiteral("/Corvane"));
    if (!QDir(folder).exists())
        return result;
    QString why;
    try {
        why = QString::fromStdString(native::whyNotAdministratorOwned(QDir::toNativeSeparators(folder).toStdString()));
    } catch (const native::NativeError &) {
        why = QStringLiteral("its name cannot be passed to Windows");
    }
    if (why.isEmpty())
        result.accepted << QDir::toNativeSeparators(folder);
    else
        result.refused.push_back({QDir::toNativeSeparators(folder), why});
    return result;
}

} // namespace corvane::platform
