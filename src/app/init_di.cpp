#include "app/init_di.h"

#include "core/di/core_di.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "data/di/data_di.h"
#include "features/feature_pages.h"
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
    appScopes->pushPreAuth();
    return appScopes;
}

} // namespace corvane
