/*
 * Asks Windows for its system folder and returns it as UTF-8.
 */
#include "system_folder.h"

#include "native_error.h"
#include "utf.h"

#include <windows.h>

namespace corvane::platform::native {

std::string systemFolder()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0)
        throwLastError("GetSystemDirectoryW");
    // A buffer that is too small makes the call return the size it needs, terminator included.
    if (length >= MAX_PATH)
        throw NativeError("GetSystemDirectoryW: the system folder's path is longer than MAX_PATH");
    return toUtf8(std::wstring_view(buffer, length));
}

} // namespace corvane::platform::native
