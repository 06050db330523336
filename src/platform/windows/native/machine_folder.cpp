/*
 * Asks the shell for the folder and converts its path, releasing the shell's buffer on failure
 * too, where freeing null does nothing.
 */
#include "machine_folder.h"

#include "utf.h"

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

} // namespace corvane::platform::native
