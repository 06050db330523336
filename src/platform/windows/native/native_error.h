#pragma once

#include <stdexcept>
#include <string>

// The Windows layer below Qt: plain C++ over Win32, UTF-8 std::string at its surface. It is built by
// MSVC into the client and by MinGW for the tests that run under Wine.
namespace corvane::platform::native {

// A Win32 or COM call that failed. The text names the operation and carries the system's code and
// message; it never contains the data being processed.
class NativeError : public std::runtime_error
{
public:
    explicit NativeError(const std::string &text)
        : std::runtime_error(text)
    {
    }
};

// "<operation> failed (error <code>: <system message>)" for a Win32 error code.
std::string win32ErrorText(const std::string &operation, unsigned long code);
// The same for an HRESULT, shown in hex as the documentation lists them.
std::string hresultErrorText(const std::string &operation, long hr);

[[noreturn]] void throwWin32Error(const std::string &operation, unsigned long code);
// Reads GetLastError() before anything else can overwrite it (building the text allocates).
[[noreturn]] void throwLastError(const char *operation);
[[noreturn]] void throwHresultError(const std::string &operation, long hr);

} // namespace corvane::platform::native
