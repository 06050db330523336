/*
 * Carries out the device calls through the server pod provider. Each method follows the same path:
 * build a protocol input from the domain payload, await the call, then hand the answer to a
 * mapper. Nothing is caught here, so a failed call reaches whoever awaits the task.
 */
#include "data/device/device_provider_impl.h"

#include "core/utils/date_time_utils.h"
#include "data/mappers/device_sessions_mapper.h"
#include "data/mappers/device_status_mapper.h"
#include "data/mappers/user_session_with_device_mapper.h"
#include "data/server_pod/server_pod_provider.h"
#include "protocol/entities/devices.h"

namespace corvane {

QCoro::Task<QList<domain::DeviceStatus>> DeviceProviderImpl::fetchMyDevices()
{
    // The time is taken anew on each call, so a changed UTC offset, for example after a daylight
    // saving switch, is picked up.
    const protocol::MyDevicesInput input = protocol::MyDevicesInput::forLocalTime(DateTimeUtils::now());
    const QList<protocol::UserDeviceStatus> devices = co_await m_serverPod->myDevices(input);
    co_return DeviceStatusMapper::fromListEntity(devices);
}

QCoro::Task<domain::PaginationModel<domain::DeviceSession>>
DeviceProviderImpl::fetchMySessions(domain::FetchMySessionsPayload payload)
{
    // Page, page size and dates pass through unchecked; the session id selects the device session
    // to list.
    const protocol::DeviceSessionsInput input{.deviceSessionId = payload.deviceSessionId,
                                              .page = payload.page,
                                              .countPerPage = payload.countPerPage,
                                              .startDate = payload.startDate,
                                              .endDate = payload.endDate};
    const protocol::DeviceSessionsPaginationModel page = co_await m_serverPod->deviceSessions(input);
    co_return DeviceSessionsMapper::fromPaginationEntity(page);
}

QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
DeviceProviderImpl::fetchUserSessions(domain::FetchUserSessionsPayload payload)
{
    // Unlike fetchMySessions(), the dates travel in a nested filter, while the paging fields stay
    // on the input itself.
    const protocol::UserSessionsFilterInput filter{.startDate = payload.startDate, .endDate = payload.endDate};
    const protocol::UserSessionsInput input{
        .userId = payload.userId, .page = payload.page, .countPerPage = payload.countPerPage, .filter = filter};
    const protocol::UserSessionsPaginationModel page = co_await m_serverPod->userSessions(input);
    co_return UserSessionWithDeviceMapper::fromPaginationEntity(page);
}

} // namespace corvane
