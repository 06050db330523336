/*
 * Fetches one page of sessions for a single device of the user, as the payload selects it.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/device/device_repository.h"

#include <memory>

namespace corvane::domain {

class FetchMySessionsUseCase : public FutureUseCase<PaginationModel<DeviceSession>, FetchMySessionsPayload>
{
public:
    explicit FetchMySessionsUseCase(std::shared_ptr<DeviceRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<PaginationModel<DeviceSession>> execute(const FetchMySessionsPayload &payload) override
    {
        // The payload is copied into the repository's by-value parameter, so the returned task
        // does not lean on the caller's object.
        return m_repository->fetchMySessions(payload);
    }

private:
    std::shared_ptr<DeviceRepository> m_repository;
};

} // namespace corvane::domain
