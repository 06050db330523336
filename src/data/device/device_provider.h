/*
 * Abstract boundary between the device repository and the server calls. Callers pass domain
 * payloads and await domain results, so protocol types stay behind the implementation.
 */
#pragma once

#include "domain/device/device_session.h"
#include "domain/device/device_status.h"
#include "domain/device/fetch_my_sessions_payload.h"
#include "domain/device/fetch_user_sessions_payload.h"
#include "domain/device/user_session_with_device.h"
#include "domain/paging/pagination_model.h"

#include <QCoroTask>

namespace corvane {

// The device calls of the application server, in domain terms.
class DeviceProvider
{
public:
    virtual ~DeviceProvider() = default;
    virtual QCoro::Task<QList<domain::DeviceStatus>> fetchMyDevices() = 0;
    // Payloads are taken by value so that a coroutine implementation owns its copy across
    // suspensions.
    virtual QCoro::Task<domain::PaginationModel<domain::DeviceSession>>
    fetchMySessions(domain::FetchMySessionsPayload payload) = 0;
    virtual QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
    fetchUserSessions(domain::FetchUserSessionsPayload payload) = 0;
};

} // namespace corvane
