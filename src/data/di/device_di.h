/*
 * Declares the registration step for the device provider, repository and use cases.
 */
#pragma once

namespace corvane {

class Registry;

struct DeviceDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
