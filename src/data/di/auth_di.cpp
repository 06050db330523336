#include "data/di/auth_di.h"

namespace corvane {

void AuthDI::setupPreAuth(Registry &)
{
    // Filled as the module's services land.
}

void AuthDI::setupPostAuth(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
