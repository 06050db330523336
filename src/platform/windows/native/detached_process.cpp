#include "detached_process.h"

#include "native_error.h"
#include "utf.h"

#include <windows.h>

namespace corvane::platform::native {

namespace {

// The rules CommandLineToArgvW and the C runtime read back: quotes around anything with a space, tab
// or quote; a quote escaped with a backslash; backslashes before a quote (or the closing quote) doubled.
std::string quoted(const std::string &argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace

std::string commandLineOf(const std::string &executable, const std::vector<std::string> &arguments)
{
    std::string line = quoted(executable);
    for (const std::string &argument : arguments)
        line += ' ' + quoted(argument);
    return line;
}

void startDetached(const std::string &executable, const std::vector<std::string> &arguments)
{
    const std::wstring application = toWide(executable);
    std::wstring commandLine = toWide(commandLineOf(executable, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | DETACHED_PROCESS, nullptr, nullptr, &startup, &process))
        throwLastError("CreateProcessW");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace corvane::platform::native
