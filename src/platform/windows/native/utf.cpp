/*
 * Converts text between UTF-8 and UTF-16, strictly. Both directions measure the result first,
 * allocate exactly that and then convert.
 */
#include "utf.h"

#include "native_error.h"

#include <windows.h>

#include <climits>

namespace corvane::platform::native {

std::wstring toWide(std::string_view utf8)
{
    // The system call treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    // The system call takes lengths as int; a larger size would be cut by the cast below.
    if (utf8.size() > static_cast<size_t>(INT_MAX))
        throw NativeError("UTF-8 to UTF-16 conversion failed (text too long)");
    const int inLength = static_cast<int>(utf8.size());
    // With an explicit length the view needs no terminator, none is counted in the result, and
    // embedded NULs are converted like other characters.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, nullptr, 0);
    if (length <= 0)
        throwLastError("UTF-8 to UTF-16 conversion");
    std::wstring out(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, out.data(), length) != length)
        throwLastError("UTF-8 to UTF-16 conversion");
    return out;
}

std::string toUtf8(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    // The same limits as in toWide: int lengths, and empty text answered beforehand.
    if (utf16.size() > static_cast<size_t>(INT_MAX))
        throw NativeError("UTF-16 to UTF-8 conversion failed (text too long)");
    const int inLength = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), inLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        throwLastError("UTF-16 to UTF-8 conversion");
    std::string out(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), inLength, out.data(), length, nullptr,
                            nullptr) != length)
        throwLastError("UTF-16 to UTF-8 conversion");
    return out;
}

} // namespace corvane::platform::native
