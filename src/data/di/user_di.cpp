#include "data/di/user_di.h"

namespace corvane {

void UserDI::setupPreAuth(Registry &)
{
    // Filled as the module's services land.
}

void UserDI::setupPostAuth(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
