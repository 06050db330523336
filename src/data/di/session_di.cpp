#include "data/di/session_di.h"

namespace corvane {

void SessionDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
