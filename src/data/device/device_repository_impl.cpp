/*
 * Passes each device request straight to the provider and returns its task.
 */
#include "data/device/device_repository_impl.h"

#include "data/device/device_provider.h"

namespace corvane {

QCoro::Task<QList<domain::DeviceStatus>> DeviceRepositoryImpl::fetchMyDevices()
{
    // Not a coroutine: the provider's own task is handed back, so its result or exception reaches
    // the awaiting caller directly.
    return m_provider->fetchMyDevices();
}

QCoro::Task<domain::PaginationModel<domain::DeviceSession>>
DeviceRepositoryImpl::fetchMySessions(domain::FetchMySessionsPayload payload)
{
    return m_provider->fetchMySessions(std::move(payload));
}

QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
DeviceRepositoryImpl::fetchUserSessions(domain::FetchUserSessionsPayload payload)
{
    return m_provider->fetchUserSessions(std::move(payload));
}

} // namespace corvane
