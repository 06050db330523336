#pragma once

#include "domain/device/user_session_with_device.h"
#include "features/paged_list/paged_list_state.h"

namespace corvane {

// The sessions of all devices of one person, a page at a time.
struct UserDevicesHistoryState : PagedListState<UserDevicesHistoryState, domain::UserSessionWithDevice>
{
    qint64 userId = 0;

    bool operator==(const UserDevicesHistoryState &) const = default;
};

} // namespace corvane
