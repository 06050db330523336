#pragma once

namespace corvane {

class Registry;

// The data layer's registrations, module by module, in the order the scopes need them.
struct DataDI
{
    static void setupPreAuth(Registry &registry);
    static void setupPostAuth(Registry &registry);
};

} // namespace corvane
