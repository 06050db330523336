#pragma once

namespace corvane {

class Registry;

// The updater's registrations: provider, repository and use cases. Needs AppConfig registered
// before it. The user side of the built-in client (UpdatePrompt) is looked up when an update is
// offered, so the UI layer may register it at any time before that.
struct AppUpdateDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
