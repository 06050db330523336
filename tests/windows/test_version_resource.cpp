// The version resource CMake generates for the client, read back from this test program (which carries
// the same generated resource) through the reader the client uses.
#include <doctest/doctest.h>

#include "expected_version.h"
#include "native/native_error.h"
#include "native/version_resource.h"

#include <windows.h>

using namespace corvane::platform::native;

TEST_CASE("the version resource matches the CMake project version and build number")
{
    const VersionResource resource = readVersionResource(currentExecutablePath());

    CHECK(resource.productName == CORVANE_EXPECTED_APP_NAME);
    CHECK(resource.productVersion == CORVANE_EXPECTED_VERSION);
    CHECK(resource.fileVersion == CORVANE_EXPECTED_VERSION "." CORVANE_EXPECTED_BUILD_NUMBER);
    // The binary part that Explorer and installers compare must agree with the strings.
    CHECK(resource.fixedFileVersion == CORVANE_EXPECTED_VERSION "." CORVANE_EXPECTED_BUILD_NUMBER);
}

TEST_CASE("non-ASCII resource strings keep their characters (UTF-8 code page of the .rc)")
{
    const VersionResource resource = readVersionResource(currentExecutablePath());
    CHECK(resource.companyName == CORVANE_EXPECTED_COMPANY_NAME);
}

TEST_CASE("the running executable's path is complete")
{
    const std::string path = currentExecutablePath();
    REQUIRE(path.size() > 4);
    CHECK(path.substr(path.size() - 4) == ".exe");
    CHECK(path.find("test_windows_version_resource") != std::string::npos);
}

TEST_CASE("a file without a version resource is an error, not empty values")
{
    char temp[MAX_PATH] = {};
    REQUIRE(GetTempPathA(MAX_PATH, temp) > 0);
    const std::string path = std::string(temp) + "corvane-no-resource.txt";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE(file != INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "plain text", 10, &written, nullptr);
    CloseHandle(file);

    CHECK_THROWS_AS(readVersionResource(path), NativeError);
    CHECK_THROWS_AS(readVersionResource("C:\\no\\such\\file.exe"), NativeError);
    DeleteFileA(path.c_str());
}
