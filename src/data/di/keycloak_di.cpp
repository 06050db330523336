#include "data/di/keycloak_di.h"

namespace corvane {

void KeycloakDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
