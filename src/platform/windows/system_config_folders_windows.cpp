#include "platform/system_config_folders.h"

#include "platform/windows/native/admin_only_access.h"
#include "platform/windows/native/machine_folder.h"
#include "platform/windows/native/native_error.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::platform {

namespace {
// The file AppConfig reads from an accepted folder.
constexpr char kConfigFileName[] = "corvane-config.json";
} // namespace

QString whyWritableByOthersThanRoot(uint, QFileDevice::Permissions)
{
    // Windows decides by owner and access list (systemConfigFolders); the POSIX rule has nothing to say here.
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
    // The folder and the file both: ProgramData lets every user create files in an
    // administrator's subfolder unless its access list was narrowed, and a file keeps the rights
    // it was given.
    QString why;
    try {
        why = QString::fromStdString(native::whyFileChangeableByOthers(QDir::toNativeSeparators(folder).toStdString()));
        const QString file = QDir(folder).filePath(QString::fromLatin1(kConfigFileName));
        if (why.isEmpty() && QFileInfo::exists(file)) {
            const std::string fileWhy = native::whyFileChangeableByOthers(QDir::toNativeSeparators(file).toStdString());
            if (!fileWhy.empty())
                why = QString::fromLatin1(kConfigFileName) + QStringLiteral(": ") + QString::fromStdString(fileWhy);
        }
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
