/*
 * Builds the Keycloak provider immediately and registers the finished object.
 */
#include "data/di/keycloak_di.h"

#include "core/config/app_config.h"
#include "core/errors/error_handler.h"
#include "core/registry/registry.h"
#include "data/keycloak/keycloak_api_provider.h"

namespace corvane {

void KeycloakDI::setup(Registry &registry)
{
    // Both lookups happen during setup, so AppConfig and ErrorHandler must be obtainable before
    // this call.
    const auto config = registry.get<AppConfig>();
    registry.registerInstance<KeycloakApiProvider>(std::make_shared<KeycloakApiProvider>(
        config->keycloakUrl, config->keycloakClientSecret, registry.get<ErrorHandler>()));
}

} // namespace corvane
