/*
 * Implements the domain's device repository on top of DeviceProvider, so domain code depends on
 * neither the provider nor the protocol.
 */
#pragma once

#include "domain/device/device_repository.h"

#include <memory>

namespace corvane {

class DeviceProvider;

// Forwards to the provider: no caching, no retry.
class DeviceRepositoryImpl : public domain::DeviceRepository
{
public:
    explicit DeviceRepositoryImpl(std::shared_ptr<DeviceProvider> provider)
        : m_provider(std::move(provider))
    {
    }

    QCoro::Task<QList<domain::DeviceStatus>> fetchMyDevices() override;
    QCoro::Task<domain::PaginationModel<domain::DeviceSession>>
    fetchMySessions(domain::FetchMySessionsPayload payload) override;
    QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
    fetchUserSessions(domain::FetchUserSessionsPayload payload) override;

private:
    // Must not be null, since the methods dereference it without a check. Sharing ownership keeps
    // the provider alive as long as this repository.
    std::shared_ptr<DeviceProvider> m_provider;
};

} // namespace corvane
