#pragma once

namespace corvane {

class Registry;

struct ServerPodDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
