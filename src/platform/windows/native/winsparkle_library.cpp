/*
 * Loads the WinSparkle DLL at run time and drives its updater through function pointers. load
 * reports a bad path, a DLL that does not load or a missing function through `error` and a null
 * result, whereas wrong use of a loaded library throws NativeError. The settings come first, then
 * start, which insists on a signing key and a feed address, and then checks on request. On
 * destruction a started updater is stopped before the DLL is released.
 */
#include "winsparkle_library.h"

#include "native_error.h"
#include "utf.h"
#include "version_resource.h"

#include <windows.h>

namespace corvane::platform::native {

// The functions of WinSparkle's public C header this program uses (all __cdecl).
using VoidFn = void(__cdecl *)();
using SetTextFn = void(__cdecl *)(const char *);
using SetKeyFn = int(__cdecl *)(const char *);
using SetIntFn = void(__cdecl *)(int);
using SetCallbackFn = void(__cdecl *)(VoidFn);

// Keeps the module and the functions found in it together, because the pointers are valid only
// while the module is loaded. Its destructor also releases the DLL when load gives up halfway.
struct WinSparkleLibrary::Api
{
    HMODULE module = nullptr;
    VoidFn init = nullptr;
    VoidFn cleanup = nullptr;
    SetTextFn setAppcastUrl = nullptr;
    SetKeyFn setEddsaPublicKey = nullptr;
    SetIntFn setUpdateCheckInterval = nullptr;
    SetIntFn setAutomaticCheckForUpdates = nullptr;
    VoidFn checkUpdateWithUi = nullptr;
    SetCallbackFn setShutdownRequestCallback = nullptr;

    ~Api()
    {
        if (module)
            FreeLibrary(module);
    }
};

namespace {

// Looks up one function by name and leaves `target` alone when it is missing. The lookup knows
// nothing of parameters, so the pointer type must match the DLL's declaration exactly; a mismatch
// would show only when the function is called.
template<class Fn> bool resolve(HMODULE module, const char *name, Fn &target, std::string &error)
{
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) {
        error = std::string(WinSparkleLibrary::kDllName) + " lacks the function " + name + "; self-update is off";
        return false;
    }
    target = reinterpret_cast<Fn>(reinterpret_cast<void *>(proc));
    return true;
}

// A drive letter alone is not enough: "C:\x.dll" passes, but "C:x.dll" depends on that drive's
// current directory and fails. A path starting with two backslashes passes, one with a single
// backslash does not.
bool isAbsolute(const std::wstring &path)
{
    return (path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
           (path.size() > 1 && path[0] == L'\\' && path[1] == L'\\');
}

} // namespace

std::unique_ptr<WinSparkleLibrary> WinSparkleLibrary::load(const std::string &dllPath, std::string &error)
{
    std::wstring widePath;
    try {
        widePath = toWide(dllPath);
    } catch (const NativeError &e) {
        error = std::string("Loading ") + kDllName + ": " + e.what() + "; self-update is off";
        return nullptr;
    }
    // The search flag used below is defined for absolute paths only, and a relative path would
    // depend on the current directory.
    if (!isAbsolute(widePath)) {
        error =
            std::string("Loading ") + kDllName + ": \"" + dllPath + "\" is not an absolute path; self-update is off";
        return nullptr;
    }
    auto api = std::make_unique<Api>();
    // The DLL's own dependencies are looked up beside it, not along the search path.
    api->module = LoadLibraryExW(widePath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!api->module) {
        // Read before any text is built, since later calls may overwrite it.
        const DWORD code = GetLastError();
        error = win32ErrorText(std::string("Loading ") + kDllName + " from \"" + dllPath + "\"", code) +
                "; self-update is off";
        return nullptr;
    }
    // Stops at the first missing function, which `error` then names. Returning destroys `api` and
    // so unloads the DLL, and no partly filled table gets out.
    if (!resolve(api->module, "win_sparkle_init", api->init, error) ||
        !resolve(api->module, "win_sparkle_cleanup", api->cleanup, error) ||
        !resolve(api->module, "win_sparkle_set_appcast_url", api->setAppcastUrl, error) ||
        !resolve(api->module, "win_sparkle_set_eddsa_public_key", api->setEddsaPublicKey, error) ||
        !resolve(api->module, "win_sparkle_set_update_check_interval", api->setUpdateCheckInterval, error) ||
        !resolve(api->module, "win_sparkle_set_automatic_check_for_updates", api->setAutomaticCheckForUpdates, error) ||
        !resolve(api->module, "win_sparkle_check_update_with_ui", api->checkUpdateWithUi, error) ||
        !resolve(api->module, "win_sparkle_set_shutdown_request_callback", api->setShutdownRequestCallback, error))
        return nullptr;
    return std::unique_ptr<WinSparkleLibrary>(new WinSparkleLibrary(std::move(api)));
}

std::string WinSparkleLibrary::defaultDllPath()
{
    std::string path = currentExecutablePath();
    const size_t slash = path.find_last_of("\\/");
    // Keeps the separator: "C:\App\a.exe" has its last one at index 6, so 7 characters, "C:\App\",
    // remain. Without a separator the bare DLL name results, which load refuses as not absolute.
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    return path + kDllName;
}

WinSparkleLibrary::WinSparkleLibrary(std::unique_ptr<Api> api)
    : m_api(std::move(api))
{
}

// m_api is destroyed after this body has run, so cleanup still finds the DLL loaded. An updater
// that never started has nothing to stop.
WinSparkleLibrary::~WinSparkleLibrary()
{
    // WinSparkle's threads must be stopped before its code is unmapped.
    if (m_started)
        m_api->cleanup();
}

// Guards the setters, as WinSparkle expects its configuration before init. `what` is the setting's
// name for the message.
void WinSparkleLibrary::checkNotStarted(const char *what) const
{
    if (m_started)
        throw NativeError(std::string("WinSparkle: ") + what + " must be set before the updater starts");
}

void WinSparkleLibrary::setAppcastUrl(const std::string &url)
{
    checkNotStarted("the feed address");
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        throw NativeError("WinSparkle: the feed address \"" + url + "\" is not an http(s) address");
    m_api->setAppcastUrl(url.c_str());
    // Set after the address was accepted; start relies on it.
    m_hasFeed = true;
}

void WinSparkleLibrary::setCheckIntervalSeconds(int seconds)
{
    checkNotStarted("the check interval");
    if (seconds <= 0)
        throw NativeError("WinSparkle: the check interval must be positive");
    m_api->setUpdateCheckInterval(seconds);
}

void WinSparkleLibrary::setEd25519PublicKey(const std::string &base64)
{
    checkNotStarted("the public key");
    // WinSparkle answers 0 for a key it cannot use. The exception then leaves m_hasKey as it was,
    // so a refused first key cannot let start pass.
    if (base64.empty() || m_api->setEddsaPublicKey(base64.c_str()) == 0)
        throw NativeError("WinSparkle refused the update signing key");
    m_hasKey = true;
}

// WinSparkle does not promise the thread on which it calls back, so the callback must not assume
// the main thread.
void WinSparkleLibrary::setShutdownRequestCallback(void (*callback)())
{
    checkNotStarted("the shutdown request callback");
    m_api->setShutdownRequestCallback(callback);
}

// A second call does nothing. The key and feed are checked before WinSparkle is touched, so after
// an exception the missing setting can be supplied and start called again.
void WinSparkleLibrary::start()
{
    if (m_started)
        return;
    if (!m_hasKey)
        throw NativeError("WinSparkle: no update signing key; unsigned updates are never installed");
    if (!m_hasFeed)
        throw NativeError("WinSparkle: no feed address");
    // Scheduled checks run without WinSparkle first asking the user whether they may.
    m_api->setAutomaticCheckForUpdates(1);
    m_api->init();
    // From here on the setters refuse changes, checks are allowed and the destructor runs cleanup.
    m_started = true;
}

void WinSparkleLibrary::checkUpdateWithUi()
{
    if (!m_started)
        throw NativeError("WinSparkle: check requested before the updater started");
    m_api->checkUpdateWithUi();
}

} // namespace corvane::platform::native
