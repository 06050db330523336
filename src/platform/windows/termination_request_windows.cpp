#include "platform/termination_request.h"

namespace corvane::platform {

void quitOnTerminationRequest()
{
    // A log-off or shutdown reaches the application as WM_QUERYENDSESSION / WM_ENDSESSION, which
    // Qt's session handling turns into the end of the event loop.
}

} // namespace corvane::platform
