#pragma once

namespace corvane {

class Registry;

struct SessionDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
