#include "data/di/web_sockets_di.h"

namespace corvane {

void WebSocketsDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
