/*
 * Declares the registration step for the preferences and the key provider.
 */
#pragma once

namespace corvane {

class Registry;

struct SharedPreferencesDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
