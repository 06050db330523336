// The command line a detached process (the update's msiexec) is started with: every argument must come
// back unchanged through the rules the C runtime and CommandLineToArgvW read it with, whatever spaces,
// quotes and backslashes a user's Downloads path holds.
#include <doctest/doctest.h>

#include "native/detached_process.h"
#include "native/native_error.h"
#include "native/utf.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

using namespace corvane::platform::native;

namespace {
std::vector<std::string> parsedBack(const std::string &commandLine)
{
    int count = 0;
    LPWSTR *argv = CommandLineToArgvW(toWide(commandLine).c_str(), &count);
    REQUIRE(argv != nullptr);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(toUtf8(argv[i]));
    LocalFree(argv);
    return out;
}
} // namespace

TEST_CASE("every argument of the command line reads back unchanged")
{
    const std::string msiexec = "C:\\Windows\\System32\\msiexec.exe";
    const std::vector<std::vector<std::string>> cases = {
        {"/i", "C:\\Users\\Jo\\Downloads\\corvane-1.1.msi", "/passive"},
        {"/i", "C:\\Users\\John Smith\\Downloads\\corvane 1.1.msi", "/passive"},
        {"/i", "C:\\Users\\J\xc3\xbcrgen \xc3\x98st\\Downloads\\corvane.msi", "/passive"},
        {"a \"quoted\" word", "trailing backslash\\", "C:\\dir with space\\", ""},
    };
    for (const std::vector<std::string> &arguments : cases) {
        const std::string line = commandLineOf(msiexec, arguments);
        std::vector<std::string> expected{msiexec};
        expected.insert(expected.end(), arguments.begin(), arguments.end());
        CHECK(parsedBack(line) == expected);
    }
    CHECK(commandLineOf(msiexec, {"/i", "C:\\a b.msi"}) == msiexec + " /i \"C:\\a b.msi\"");
}

TEST_CASE("a program that is not there is refused with the system's reason")
{
    CHECK_THROWS_AS(startDetached("C:\\no\\such\\program.exe", {}), NativeError);
}
