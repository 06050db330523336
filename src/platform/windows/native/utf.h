#pragma once

#include <string>
#include <string_view>

namespace corvane::platform::native {

// UTF-8 <-> UTF-16 at the Win32 boundary. Invalid input (a broken UTF-8 sequence, a lone surrogate) is
// refused with NativeError instead of being replaced, so a mangled name never reaches the registry.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

} // namespace corvane::platform::native
