#pragma once

#include "domain/device/device_session.h"
#include "features/paged_list/paged_list_state.h"

namespace corvane {

// The sessions of one of the user's own devices, a page at a time.
struct DeviceHistoryState : PagedListState<DeviceHistoryState, domain::DeviceSession>
{
    qint64 deviceSessionId = 0;

    bool operator==(const DeviceHistoryState &) const = default;
};

} // namespace corvane
