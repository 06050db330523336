#include "platform/system_config_folders.h"

#include <QDir>

#include <aclapi.h>
#include <shlobj.h>
#include <windows.h>

namespace corvane::platform {

namespace {
// The owner of `folder` when it is the administrators' group, the system or the installer service;
// a folder any user created (users may create folders in ProgramData) belongs to that user.
QString whyNotAdministrators(const QString &folder)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring path = QDir::toNativeSeparators(folder).toStdWString();
    const DWORD status = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                               nullptr, nullptr, nullptr, &descriptor);
    if (status != ERROR_SUCCESS)
        return QStringLiteral("its owner cannot be read (error %1)").arg(status);
    const bool trusted =
        owner && (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid));
    LocalFree(descriptor);
    return trusted ? QString() : QStringLiteral("not owned by the administrators or the system");
}
} // namespace

QString whyWritableByOthersThanRoot(uint, QFileDevice::Permissions)
{
    // Windows decides by owner SID (above); the POSIX rule has nothing to say here.
    return {};
}

SystemConfigFolders systemConfigFolders()
{
    SystemConfigFolders result;
    PWSTR programData = nullptr;
    // The known folder, not %ProgramData%: the variable is the user's to change.
    if (FAILED(SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &programData))) {
        CoTaskMemFree(programData);
        return result;
    }
    const QString folder = QDir::cleanPath(QString::fromWCharArray(programData) + QStringLiteral("/Corvane"));
    CoTaskMemFree(programData);
    if (!QDir(folder).exists())
        return result;
    const QString why = whyNotAdministrators(folder);
    if (why.isEmpty())
        result.accepted << QDir::toNativeSeparators(folder);
    else
        result.refused.push_back({QDir::toNativeSeparators(folder), why});
    return result;
}

} // namespace corvane::platform
