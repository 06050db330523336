/*
 * Passes the request to remove the admin role to the session repository and returns its task as it
 * is, so completion and failure reach the caller from there.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/session/session_repository.h"

#include <memory>

namespace corvane::domain {

class RemoveAdminRoleUseCase : public FutureUseCase<void>
{
public:
    explicit RemoveAdminRoleUseCase(std::shared_ptr<SessionRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<> execute(const NoParams &) override { return m_repository->removeAdminRole(); }

private:
    std::shared_ptr<SessionRepository> m_repository;
};

} // namespace corvane::domain
