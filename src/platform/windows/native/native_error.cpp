/*
 * Turns a failed Win32 or COM call into readable text and throws it as NativeError. The throw
 * functions go through the two text builders, which share one lookup of the system's message. When
 * that lookup yields nothing, the text carries the code alone.
 */
#include "native_error.h"

#include "utf.h"

#include <windows.h>

#include <cstdio>

namespace corvane::platform::native {

namespace {

std::string systemMessage(unsigned long code)
{
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    // An unknown code is no error here: the empty result makes the callers leave out the message
    // part.
    if (length == 0 || buffer == nullptr)
        return {};
    std::wstring text(buffer, length);
    LocalFree(buffer);
    // System messages usually end in a full stop and a line break, which would otherwise stand
    // before the closing parenthesis.
    while (!text.empty() &&
           (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    // toUtf8 reports its own failures as NativeError; letting one out would replace the error
    // being described.
    try {
        return toUtf8(text);
    } catch (const NativeError &) {
        return {};
    }
}

} // namespace

std::string win32ErrorText(const std::string &operation, unsigned long code)
{
    std::string text = operation + " failed (error " + std::to_string(code);
    const std::string message = systemMessage(code);
    if (!message.empty())
        text += ": " + message;
    return text + ")";
}

std::string hresultErrorText(const std::string &operation, long hr)
{
    // "0x", eight digits and the terminator take 11 of the 16 characters.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(hr));
    std::string text = operation + " failed (HRESULT " + hex;
    const std::string message = systemMessage(static_cast<unsigned long>(hr));
    if (!message.empty())
        text += ": " + message;
    return text + ")";
}

void throwWin32Error(const std::string &operation, unsigned long code)
{
    throw NativeError(win32ErrorText(operation, code));
}

void throwLastError(const char *operation)
{
    const DWORD code = GetLastError();
    throw NativeError(win32ErrorText(operation, code));
}

void throwHresultError(const std::string &operation, long hr)
{
    throw NativeError(hresultErrorText(operation, hr));
}

} // namespace corvane::platform::native
