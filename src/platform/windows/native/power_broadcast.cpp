#include "power_broadcast.h"

#include <windows.h>

namespace corvane::platform::native {

bool isResumeBroadcast(const void *message)
{
    if (!message)
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    // PBT_APMRESUMESUSPEND follows only after user input; PBT_APMRESUMEAUTOMATIC always comes.
    return msg->message == WM_POWERBROADCAST && msg->wParam == PBT_APMRESUMEAUTOMATIC;
}

} // namespace corvane::platform::native
