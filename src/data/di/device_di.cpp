#include "data/di/device_di.h"

namespace corvane {

void DeviceDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
