#include "data/di/local_notification_di.h"

namespace corvane {

void LocalNotificationDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
