/*
 * Fetches one page of a person's sessions over all their devices, each session paired with its
 * device.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/device/device_repository.h"

#include <memory>

namespace corvane::domain {

class FetchUserSessionsUseCase : public FutureUseCase<PaginationModel<UserSessionWithDevice>, FetchUserSessionsPayload>
{
public:
    explicit FetchUserSessionsUseCase(std::shared_ptr<DeviceRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<PaginationModel<UserSessionWithDevice>> execute(const FetchUserSessionsPayload &payload) override
    {
        // Page and day bounds pass through unchecked; the by-value parameter gets its own copy
        // before the task is returned.
        return m_repository->fetchUserSessions(payload);
    }

private:
    std::shared_ptr<DeviceRepository> m_repository;
};

} // namespace corvane::domain
