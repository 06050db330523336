#include "app/init_di.h"

#include "core/di/core_di.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "data/di/data_di.h"
#include "features/feature_pages.h"
#include "features/general/general_di.h"
#include "features/general/shell_status.h"
#include "navigation/app_router.h"
#include "navigation/navigation_di.h"

namespace corvane {

void pushPreAuthScope(Registry &registry)
{
    CoreDI::setup(registry);
    NavigationDI::setup(registry, featurePages());
    DataDI::setupPreAuth(registry);
}

void pushAuthScope(Registry &registry)
{
    DataDI::setupPostAuth(registry);
    // The shell's General container goes with the signed-in scope; the status that reads it stays.
    GeneralDI::setup(registry, registry.get<ShellStatus>());
}

std::shared_ptr<AppScopes> initDI(Registry &registry)
{
    Registry *r = &registry;
    std::vector<AppScope> scopes{
        AppScope{AppScopeType::preAuth, [r] { pushPreAuthScope(*r); }, {}},
        AppScope{AppScopeType::auth, [r] { pushAuthScope(*r); },
                 [r] { AuthNavigation::goToAuthZone(*r->get<AppRouter>()); }},
    };
    auto appScopes = std::make_shared<AppScopes>(std::move(scopes), registry);
    appScopes->initDI();
    // Below both scopes: the tray icon and the diagnostics journal follow it from start to exit.
    registry.registerInstance<ShellStatus>(std::make_shared<ShellStatus>());
    appScopes->pushPreAuth();
    return appScopes;
}

} // namespace corvane
