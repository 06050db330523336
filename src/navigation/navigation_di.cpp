#include "navigation/navigation_di.h"

#include "core/registry/registry.h"

namespace corvane {

void NavigationDI::setup(Registry &registry, const PageTable &pages)
{
    registry.registerInstance<AppRouter>(std::make_shared<AppRouter>(pages));
}

} // namespace corvane
