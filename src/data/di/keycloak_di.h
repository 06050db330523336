/*
 * Declares the registration step for the identity provider's client.
 */
#pragma once

namespace corvane {

class Registry;

struct KeycloakDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
