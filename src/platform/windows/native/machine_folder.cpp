#include "machine_folder.h"

#include "utf.h"

#include <aclapi.h>
#include <shlobj.h>
#include <windows.h>

namespace corvane::platform::native {

std::optional<std::string> programDataFolder()
{
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &folder))) {
        CoTaskMemFree(folder);
        return std::nullopt;
    }
    std::string result = toUtf8(folder);
    CoTaskMemFree(folder);
    return result;
}

std::string whyNotAdministratorOwned(const std::string &folder)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring path = toWide(folder);
    const DWORD status = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                               nullptr, nullptr, nullptr, &descriptor);
    if (status != ERROR_SUCCESS)
        return "its owner cannot be read (error " + std::to_string(status) + ")";
    const bool trusted =
        owner && (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid));
    LocalFree(descriptor);
    return trusted ? std::string() : std::string("not owned by the administrators or the system");
}

} // namespace corvane::platform::native
