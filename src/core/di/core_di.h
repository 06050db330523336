#pragma once

namespace corvane {

class Registry;

// Registrations of the core services in the current scope: the configuration first, then the
// updater's, then the connectivity manager.
struct CoreDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
