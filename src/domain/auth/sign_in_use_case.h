/*
 * Starts a sign-in through the repository and gives the caller its task to await.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/auth/auth_repository.h"

#include <memory>

namespace corvane::domain {

class SignInUseCase : public FutureUseCase<void>
{
public:
    explicit SignInUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    // Nothing is caught here, so a failed sign-in reaches whoever awaits the task.
    QCoro::Task<> execute(const NoParams &) override { return m_repository->signIn(); }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

} // namespace corvane::domain
