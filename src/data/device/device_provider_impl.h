#pragma once

#include "data/device/device_provider.h"

#include <memory>

namespace corvane {

class ServerPodProvider;

class DeviceProviderImpl : public DeviceProvider
{
public:
    explicit DeviceProviderImpl(std::shared_ptr<ServerPodProvider> serverPod)
        : m_serverPod(std::move(serverPod))
    {
    }

    // Sends this computer's current offset from UTC along, so the server can judge local days.
    QCoro::Task<QList<domain::DeviceStatus>> fetchMyDevices() override;
    QCoro::Task<domain::PaginationModel<domain::DeviceSession>>
    fetchMySessions(domain::FetchMySessionsPayload payload) override;
    QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
    fetchUserSessions(domain::FetchUserSessionsPayload payload) override;

private:
    std::shared_ptr<ServerPodProvider> m_serverPod;
};

} // namespace corvane
