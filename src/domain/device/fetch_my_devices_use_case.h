/*
 * Fetches the signed-in user's devices, each with its current standing, by forwarding to the
 * device repository.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/device/device_repository.h"

#include <memory>

namespace corvane::domain {

class FetchMyDevicesUseCase : public FutureUseCase<QList<DeviceStatus>>
{
public:
    explicit FetchMyDevicesUseCase(std::shared_ptr<DeviceRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    // No paging and no cache here: each call asks the repository for the full list.
    QCoro::Task<QList<DeviceStatus>> execute(const NoParams &) override { return m_repository->fetchMyDevices(); }

private:
    std::shared_ptr<DeviceRepository> m_repository;
};

} // namespace corvane::domain
