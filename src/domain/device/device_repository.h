/*
 * The contract for reading devices and their sessions: the device list comes whole, the session
 * lists come page by page.
 */
#pragma once

#include "domain/device/device_session.h"
#include "domain/device/device_status.h"
#include "domain/device/fetch_my_sessions_payload.h"
#include "domain/device/fetch_user_sessions_payload.h"
#include "domain/device/user_session_with_device.h"
#include "domain/paging/pagination_model.h"

#include <QCoroTask>

namespace corvane::domain {

class DeviceRepository
{
public:
    virtual ~DeviceRepository() = default;
    virtual QCoro::Task<QList<DeviceStatus>> fetchMyDevices() = 0;
    // The payload is taken by value so that a coroutine implementation owns its copy across waits.
    virtual QCoro::Task<PaginationModel<DeviceSession>> fetchMySessions(FetchMySessionsPayload payload) = 0;
    virtual QCoro::Task<PaginationModel<UserSessionWithDevice>> fetchUserSessions(FetchUserSessionsPayload payload) = 0;
};

} // namespace corvane::domain
