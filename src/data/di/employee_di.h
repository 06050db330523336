/*
 * Declares the registration step for the employee provider, repository and use cases.
 */
#pragma once

namespace corvane {

class Registry;

struct EmployeeDI
{
    static void setup(Registry &registry);
};

} // namespace corvane
