#pragma once

#include <windows.h>

// Wine answers some refusals differently from Windows (it does not check a DPAPI blob's integrity, it
// answers an unknown WMI class with no rows). Checks of such Windows behaviour run on Windows only;
// under Wine the test checks what our code does with Wine's answer.
inline bool runningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
