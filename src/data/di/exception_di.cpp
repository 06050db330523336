#include "data/di/exception_di.h"

namespace corvane {

void ExceptionDI::setupPreAuth(Registry &)
{
    // Filled as the module's services land.
}

void ExceptionDI::setupPostAuth(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
