/*
 * Answers with the role the session repository reports at the moment of the call; a caller that
 * must follow later changes uses the stream of ObserveUserRoleUseCase.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/session/session_repository.h"

#include <memory>

namespace corvane::domain {

class GetCurrentUserRoleUseCase : public UseCase<UserRole>
{
public:
    explicit GetCurrentUserRoleUseCase(std::shared_ptr<SessionRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    UserRole execute(const NoParams &) override { return m_repository->userRole(); }

private:
    std::shared_ptr<SessionRepository> m_repository;
};

} // namespace corvane::domain
