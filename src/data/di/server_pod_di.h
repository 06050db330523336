#pragma once

namespace corvane {

class Registry;

// The endpoint client and its providers, in the pre-auth scope: the key provider, then
// ServerPodClientProvider, ServerPodAuthProvider and ServerPodProvider, each built once its
// dependency is ready.
struct ServerPodDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
