#pragma once

#include <memory>
#include <string>

namespace corvane::platform::native {

// WinSparkle, the appcast updater, loaded at run time through its public C API. When the DLL or one
// of its functions is missing, load() answers null with a reason and the program runs without
// self-update.
//
// Downloads are only ever run when their Ed25519 signature verifies, so start() refuses until a
// public key has been accepted. Settings must come before start(), as WinSparkle reads them there.
class WinSparkleLibrary
{
public:
    // The file name looked for beside the executable.
    static constexpr const char *kDllName = "WinSparkle.dll";

    // Loads the DLL at `dllPath` (UTF-8, absolute, so that the search path cannot substitute another
    // DLL). On failure answers null and puts a one-line reason into `error`.
    static std::unique_ptr<WinSparkleLibrary> load(const std::string &dllPath, std::string &error);
    // kDllName in the running executable's folder.
    static std::string defaultDllPath();

    ~WinSparkleLibrary(); // cleans WinSparkle up when it was started, then unloads it
    WinSparkleLibrary(const WinSparkleLibrary &) = delete;
    WinSparkleLibrary &operator=(const WinSparkleLibrary &) = delete;

    // Each throws NativeError when the value is refused or the updater already runs.
    void setAppcastUrl(const std::string &url);
    void setCheckIntervalSeconds(int seconds);
    void setEd25519PublicKey(const std::string &base64);

    // WinSparkle calls `callback` (on a thread of its own) when an update is ready to install and
    // the program has to end for it; without one the installer waits for a program that only hides
    // its window. Throws NativeError once started.
    void setShutdownRequestCallback(void (*callback)());

    // Turns WinSparkle's automatic checks on and starts it (its scheduled checks begin). Throws
    // NativeError without an accepted key or feed address.
    void start();
    // A check now, with WinSparkle's own window. Throws NativeError before start().
    void checkUpdateWithUi();

    struct Api; // the resolved functions; defined in the source

private:
    explicit WinSparkleLibrary(std::unique_ptr<Api> api);
    void checkNotStarted(const char *what) const;

    std::unique_ptr<Api> m_api;
    bool m_hasKey = false;
    bool m_hasFeed = false;
    bool m_started = false;
};

} // namespace corvane::platform::native
