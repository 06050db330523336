/*
 * Registers authentication services in two steps, sign-in before log-out.
 */
#pragma once

namespace corvane {

class Registry;

struct AuthDI
{
    static void setupPreAuth(Registry &registry);
    static void setupPostAuth(Registry &registry);
};

} // namespace corvane
