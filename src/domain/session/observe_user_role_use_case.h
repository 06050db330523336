/*
 * Returns the session repository's stream of roles, for callers that have to follow changes, where
 * GetCurrentUserRoleUseCase reads the role once per call.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/session/session_repository.h"

#include <memory>

namespace corvane::domain {

class ObserveUserRoleUseCase : public StreamUseCase<UserRole>
{
public:
    explicit ObserveUserRoleUseCase(std::shared_ptr<SessionRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    ValueStream<UserRole> execute(const NoParams &) override { return m_repository->userRoleStream(); }

private:
    std::shared_ptr<SessionRepository> m_repository;
};

} // namespace corvane::domain
