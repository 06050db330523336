// UTF-8/UTF-16 at the Win32 boundary and the start-at-log-on value under HKCU\...\Run. The registry is
// Wine's, but it stores and returns exactly what our code writes, which is what these tests check.
#include <doctest/doctest.h>

#include "native/native_error.h"
#include "native/run_key.h"
#include "native/utf.h"

#include <windows.h>

#include <string>

using namespace corvane::platform::native;

namespace {

// Reads the value with another API than the code under test, to see the stored UTF-16 as Windows does.
std::wstring storedRunValue(const std::wstring &name)
{
    wchar_t buffer[2048] = {};
    DWORD bytes = sizeof buffer;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                        name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &bytes);
    REQUIRE(status == ERROR_SUCCESS);
    return buffer;
}

// A value name used by nothing else, removed again by each test.
struct RunValueFixture
{
    ~RunValueFixture()
    {
        try {
            deleteRunValue(name);
        } catch (...) {
        }
    }
    std::string name = "Corvane Test";
};

} // namespace

TEST_CASE("UTF-8 text survives the round trip through UTF-16")
{
    const char *samples[] = {
        "Corvane", "Ünïcödé Ærø", "Корвейн Тест", "日本語のパス", "emoji outside the BMP: \xF0\x9F\x98\x80", "",
    };
    for (const char *sample : samples) {
        CAPTURE(sample);
        CHECK(toUtf8(toWide(sample)) == sample);
    }
    // Characters outside the BMP become surrogate pairs, not two garbage units or one truncated one.
    CHECK(toWide("\xF0\x9F\x98\x80") == std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)});
    CHECK(toWide("Ж") == L"\u0416");
}

TEST_CASE("broken UTF-8 and lone surrogates are refused, not replaced")
{
    CHECK_THROWS_AS(toWide("\xC3\x28"), NativeError);     // truncated two-byte sequence
    CHECK_THROWS_AS(toWide("abc\xFF"), NativeError);      // byte that never occurs in UTF-8
    CHECK_THROWS_AS(toWide("\xED\xA0\x80"), NativeError); // encoded surrogate
    CHECK_THROWS_AS(toUtf8(std::wstring(1, wchar_t(0xD800))), NativeError);
}

TEST_CASE("the Run command is quoted exactly when the path has a space")
{
    CHECK(runCommandForExecutable("C:\\Program Files\\Corvane\\corvane.exe") ==
          "\"C:\\Program Files\\Corvane\\corvane.exe\"");
    CHECK(runCommandForExecutable("C:\\Corvane\\corvane.exe") == "C:\\Corvane\\corvane.exe");

    CHECK(executableFromRunCommand("\"C:\\Program Files\\Corvane\\corvane.exe\"") ==
          "C:\\Program Files\\Corvane\\corvane.exe");
    CHECK(executableFromRunCommand("\"C:\\Program Files\\Corvane\\corvane.exe\" --hidden") ==
          "C:\\Program Files\\Corvane\\corvane.exe");
    CHECK(executableFromRunCommand("C:\\Corvane\\corvane.exe") == "C:\\Corvane\\corvane.exe");
    CHECK(executableFromRunCommand("\"C:\\unterminated") == "C:\\unterminated");
    CHECK(executableFromRunCommand("") == "");
}

TEST_CASE_FIXTURE(RunValueFixture, "a Run value for a path with spaces is stored quoted and reads back unchanged")
{
    const std::string path = "C:\\Program Files\\Corvane\\corvane.exe";
    writeRunValue(name, path);

    CHECK(storedRunValue(L"Corvane Test") == L"\"C:\\Program Files\\Corvane\\corvane.exe\"");
    CHECK(readRunCommand(name) == "\"C:\\Program Files\\Corvane\\corvane.exe\"");
    CHECK(readRunValue(name) == path);

    // Writing again replaces the value: a moved program is found at its new place.
    writeRunValue(name, "D:\\Apps\\corvane.exe");
    CHECK(storedRunValue(L"Corvane Test") == L"D:\\Apps\\corvane.exe");
    CHECK(readRunValue(name) == "D:\\Apps\\corvane.exe");
}

TEST_CASE_FIXTURE(RunValueFixture, "non-ASCII value names and paths survive the registry")
{
    name = "Корвейн Ünï";
    const std::string path = "C:\\Users\\Jürgen Ωmega\\AppData\\Local\\Корвейн\\corvane.exe";
    writeRunValue(name, path);

    CHECK(storedRunValue(L"\u041a\u043e\u0440\u0432\u0435\u0439\u043d \u00dcn\u00ef") ==
          L"\"C:\\Users\\J\u00fcrgen "
          L"\u03a9mega\\AppData\\Local\\\u041a\u043e\u0440\u0432\u0435\u0439\u043d\\corvane.exe\"");
    CHECK(readRunValue(name) == path);
}

TEST_CASE_FIXTURE(RunValueFixture, "deleting removes the value, and deleting twice is harmless")
{
    writeRunValue(name, "C:\\Corvane\\corvane.exe");
    deleteRunValue(name);
    CHECK_FALSE(readRunValue(name).has_value());
    CHECK_NOTHROW(deleteRunValue(name));
    CHECK_FALSE(readRunValue("A value nobody wrote").has_value());
}

TEST_CASE_FIXTURE(RunValueFixture, "values that cannot be written correctly are refused")
{
    CHECK_THROWS_AS(writeRunValue("", "C:\\Corvane\\corvane.exe"), NativeError); // would be the default value
    CHECK_THROWS_AS(writeRunValue(name, ""), NativeError);
    CHECK_THROWS_AS(writeRunValue(name, "C:\\Bad\"Quote\\corvane.exe"), NativeError);
    CHECK_THROWS_AS(writeRunValue(name, "C:\\broken\xC3\x28.exe"), NativeError);
    CHECK_FALSE(readRunValue(name).has_value());
}

TEST_CASE_FIXTURE(RunValueFixture, "a Run value that is not text is reported, not taken for absent")
{
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    const DWORD number = 42;
    REQUIRE(RegSetValueExW(key, L"Corvane Test", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number),
                           sizeof number) == ERROR_SUCCESS);
    RegCloseKey(key);

    CHECK_THROWS_AS(readRunValue(name), NativeError);
}

TEST_CASE_FIXTURE(RunValueFixture, "a Run value stored without terminator or as expandable text reads correctly")
{
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    const std::wstring unterminated = L"C:\\Corvane\\corvane.exe";
    REQUIRE(RegSetValueExW(key, L"Corvane Test", 0, REG_SZ, reinterpret_cast<const BYTE *>(unterminated.data()),
                           static_cast<DWORD>(unterminated.size() * sizeof(wchar_t))) == ERROR_SUCCESS);
    CHECK(readRunValue(name) == "C:\\Corvane\\corvane.exe");

    SetEnvironmentVariableW(L"CORVANE_TEST_DIR", L"C:\\Program Files\\Corvane");
    const std::wstring expandable = L"\"%CORVANE_TEST_DIR%\\corvane.exe\"";
    REQUIRE(RegSetValueExW(key, L"Corvane Test", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE *>(expandable.c_str()),
                           static_cast<DWORD>((expandable.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK(readRunValue(name) == "C:\\Program Files\\Corvane\\corvane.exe");
}
