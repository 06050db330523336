/*
 * Answers whether the session still counts as authorized by passing the question on to the
 * repository.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/auth/auth_repository.h"

#include <memory>

namespace corvane::domain {

class IsAuthorizedUseCase : public FutureUseCase<bool>
{
public:
    explicit IsAuthorizedUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    // Hands back the repository's task itself, with no coroutine frame of its own.
    QCoro::Task<bool> execute(const NoParams &) override { return m_repository->isAuthorized(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

} // namespace corvane::domain
