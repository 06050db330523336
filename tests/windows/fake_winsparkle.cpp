// A stand-in for WinSparkle.dll exporting the same C entry points. It records every call in order so
// the loader's tests can see what reached the DLL; fake_winsparkle_log() is its own extra export.
// Built with FAKE_WINSPARKLE_WITHOUT_CHECK it lacks win_sparkle_check_update_with_ui.
#include <cstring>
#include <string>

#define FAKE_EXPORT extern "C" __declspec(dllexport)

namespace {
std::string s_log;
void(__cdecl *s_shutdownRequest)() = nullptr;
} // namespace

// Plays WinSparkle deciding that the program must end for an update.
FAKE_EXPORT void fake_winsparkle_request_shutdown()
{
    if (s_shutdownRequest)
        s_shutdownRequest();
}

FAKE_EXPORT void __cdecl win_sparkle_set_shutdown_request_callback(void(__cdecl *callback)())
{
    s_shutdownRequest = callback;
    s_log += callback ? "shutdown_request_callback;" : "shutdown_request_callback(null);";
}

FAKE_EXPORT const char *fake_winsparkle_log()
{
    return s_log.c_str();
}

FAKE_EXPORT void __cdecl win_sparkle_init()
{
    s_log += "init;";
}

FAKE_EXPORT void __cdecl win_sparkle_cleanup()
{
    s_log += "cleanup;";
}

FAKE_EXPORT void __cdecl win_sparkle_set_appcast_url(const char *url)
{
    s_log += std::string("appcast_url(") + (url ? url : "null") + ");";
}

// Refuses the text "refuse", as the real one refuses a key that is not base64 of 32 bytes.
FAKE_EXPORT int __cdecl win_sparkle_set_eddsa_public_key(const char *key)
{
    if (!key || std::strcmp(key, "refuse") == 0) {
        s_log += "eddsa_public_key refused;";
        return 0;
    }
    s_log += std::string("eddsa_public_key(") + key + ");";
    return 1;
}

FAKE_EXPORT void __cdecl win_sparkle_set_update_check_interval(int seconds)
{
    s_log += "check_interval(" + std::to_string(seconds) + ");";
}

FAKE_EXPORT void __cdecl win_sparkle_set_automatic_check_for_updates(int state)
{
    s_log += "automatic_check(" + std::to_string(state) + ");";
}

#ifndef FAKE_WINSPARKLE_WITHOUT_CHECK
FAKE_EXPORT void __cdecl win_sparkle_check_update_with_ui()
{
    s_log += "check_update_with_ui;";
}
#endif
