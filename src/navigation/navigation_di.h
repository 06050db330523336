/*
 * Registers one shared router and the services built on it.
 */
#pragma once

#include "navigation/app_router.h"

namespace corvane {

class Registry;

struct NavigationDI
{
    static void setup(Registry &registry, const PageTable &pages);
};

} // namespace corvane
