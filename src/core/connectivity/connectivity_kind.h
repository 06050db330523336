#pragma once

#include "platform/connectivity_observer.h"

namespace corvane {

// The computer's kind of network connection. The system only ever asks whether it is `none` (no
// network at all); every other kind counts as connected. What counts as none is defined where the
// platform observes it.
using ConnectivityKind = platform::ConnectivityKind;

} // namespace corvane
