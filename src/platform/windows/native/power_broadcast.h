#pragma once

namespace corvane::platform::native {

// Whether a window message (an MSG the native event filter hands over) is the broadcast that comes
// with every wake-up from sleep, also one nobody is at the keyboard for.
bool isResumeBroadcast(const void *message);

} // namespace corvane::platform::native
