#pragma once

namespace corvane {

class Registry;

struct WebSocketsDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
