/*
 * Declares the registration step for the connection repository and its use case.
 */
#pragma once

namespace corvane {

class Registry;

struct ConnectionDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
