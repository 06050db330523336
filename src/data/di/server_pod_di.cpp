#include "data/di/server_pod_di.h"

namespace corvane {

void ServerPodDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
