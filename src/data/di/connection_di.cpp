#include "data/di/connection_di.h"

namespace corvane {

void ConnectionDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
