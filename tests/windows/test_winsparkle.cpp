// The WinSparkle loader against stand-in DLLs built with this suite (the real WinSparkle is not used):
// a missing DLL and a DLL lacking a function turn self-update off with a reason; a complete one gets
// exactly the calls in the order WinSparkle needs, and never starts without a signing key.
#include <doctest/doctest.h>

#include "native/native_error.h"
#include "native/version_resource.h"
#include "native/winsparkle_library.h"

#include <windows.h>

#include <memory>

using namespace corvane::platform::native;

namespace {

std::string besideTests(const std::string &relative)
{
    std::string path = currentExecutablePath();
    path.resize(path.find_last_of("\\/") + 1);
    return path + relative;
}

// Reads the stand-in's call log through a handle of our own, which also keeps the DLL mapped after the
// loader let go of it.
class FakeLog
{
public:
    explicit FakeLog(const std::string &dllPath)
        : m_module(LoadLibraryA(dllPath.c_str()))
    {
        REQUIRE(m_module != nullptr);
        m_log = reinterpret_cast<const char *(*)()>(
            reinterpret_cast<void *>(GetProcAddress(m_module, "fake_winsparkle_log")));
        const bool exported = m_log != nullptr;
        REQUIRE(exported);
    }
    ~FakeLog() { FreeLibrary(m_module); }
    std::string text() const { return m_log(); }

private:
    HMODULE m_module;
    const char *(*m_log)() = nullptr;
};

const std::string kKey = "Zm9yIHRlc3RzIG9ubHksIG5vdCBhIHJlYWwga2V5IQ==";
const std::string kFeed = "https://updates.example.com/windows/appcast.xml";

} // namespace

TEST_CASE("a missing WinSparkle DLL turns self-update off with a reason")
{
    std::string error;
    const std::unique_ptr<WinSparkleLibrary> library =
        WinSparkleLibrary::load(besideTests("no_such_folder\\WinSparkle.dll"), error);
    CHECK(library == nullptr);
    CHECK(error.find("WinSparkle.dll") != std::string::npos);
    CHECK(error.find("self-update is off") != std::string::npos);
}

TEST_CASE("a relative DLL path is refused, so the search path cannot supply another DLL")
{
    std::string error;
    CHECK(WinSparkleLibrary::load("WinSparkle.dll", error) == nullptr);
    CHECK(error.find("not an absolute path") != std::string::npos);
}

TEST_CASE("a WinSparkle DLL lacking a function turns self-update off naming it")
{
    std::string error;
    CHECK(WinSparkleLibrary::load(besideTests("fake_winsparkle_incomplete\\WinSparkle.dll"), error) == nullptr);
    CHECK(error.find("win_sparkle_check_update_with_ui") != std::string::npos);
    CHECK(error.find("self-update is off") != std::string::npos);
}

TEST_CASE("the complete DLL receives key, feed, interval and automatic checks before init, then checks and cleans up")
{
    const std::string dll = besideTests("fake_winsparkle_complete\\WinSparkle.dll");
    FakeLog log(dll);
    std::string error;
    std::unique_ptr<WinSparkleLibrary> library = WinSparkleLibrary::load(dll, error);
    REQUIRE_MESSAGE(library != nullptr, error);

    library->setEd25519PublicKey(kKey);
    library->setAppcastUrl(kFeed);
    library->setCheckIntervalSeconds(3600);
    library->start();
    library->checkUpdateWithUi();
    // Settings after the start would be ignored by WinSparkle; they are refused instead.
    CHECK_THROWS_AS(library->setAppcastUrl(kFeed), NativeError);
    library.reset();

    CHECK(log.text() == "eddsa_public_key(" + kKey + ");appcast_url(" + kFeed +
                            ");check_interval(3600);automatic_check(1);init;check_update_with_ui;cleanup;");
}

namespace {
int s_shutdownRequests = 0;
void __cdecl countShutdownRequest()
{
    ++s_shutdownRequests;
}
} // namespace

TEST_CASE("the shutdown request of an update ready to install reaches the program's callback")
{
    const std::string dll = besideTests("fake_winsparkle_complete\\WinSparkle.dll");
    FakeLog log(dll);
    std::string error;
    std::unique_ptr<WinSparkleLibrary> library = WinSparkleLibrary::load(dll, error);
    REQUIRE_MESSAGE(library != nullptr, error);
    const std::string before = log.text();

    library->setEd25519PublicKey(kKey);
    library->setAppcastUrl(kFeed);
    library->setShutdownRequestCallback(&countShutdownRequest);
    library->start();
    CHECK_THROWS_AS(library->setShutdownRequestCallback(&countShutdownRequest), NativeError);
    CHECK(log.text().substr(before.size()).find("shutdown_request_callback;") != std::string::npos);

    auto request = reinterpret_cast<void (*)()>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA(dll.c_str()), "fake_winsparkle_request_shutdown")));
    const bool exported = request != nullptr;
    REQUIRE(exported);
    s_shutdownRequests = 0;
    request();
    CHECK(s_shutdownRequests == 1);
    library.reset();
}

TEST_CASE("the updater never starts without an accepted signing key")
{
    const std::string dll = besideTests("fake_winsparkle_complete\\WinSparkle.dll");
    FakeLog log(dll);
    const std::string before = log.text();
    std::string error;
    std::unique_ptr<WinSparkleLibrary> library = WinSparkleLibrary::load(dll, error);
    REQUIRE(library != nullptr);

    library->setAppcastUrl(kFeed);
    CHECK_THROWS_AS(library->start(), NativeError);
    CHECK_THROWS_AS(library->setEd25519PublicKey("refuse"), NativeError);
    CHECK_THROWS_AS(library->setEd25519PublicKey(""), NativeError);
    CHECK_THROWS_AS(library->start(), NativeError);
    CHECK_THROWS_AS(library->checkUpdateWithUi(), NativeError);
    library.reset();

    const std::string calls = log.text().substr(before.size());
    CHECK(calls.find("init;") == std::string::npos);
    CHECK(calls.find("cleanup;") == std::string::npos); // never started, nothing to clean up
}

TEST_CASE("feed addresses and intervals that WinSparkle cannot use are refused")
{
    const std::string dll = besideTests("fake_winsparkle_complete\\WinSparkle.dll");
    std::string error;
    std::unique_ptr<WinSparkleLibrary> library = WinSparkleLibrary::load(dll, error);
    REQUIRE(library != nullptr);
    CHECK_THROWS_AS(library->setAppcastUrl("file:///C:/appcast.xml"), NativeError);
    CHECK_THROWS_AS(library->setAppcastUrl(""), NativeError);
    CHECK_THROWS_AS(library->setCheckIntervalSeconds(0), NativeError);
    library->setEd25519PublicKey(kKey);
    CHECK_THROWS_AS(library->start(), NativeError); // no feed address yet
}

TEST_CASE("the default DLL location is beside the executable")
{
    CHECK(WinSparkleLibrary::defaultDllPath() == besideTests("WinSparkle.dll"));
}
