/*
 * Answers with the user the repository reports at the moment of the call; a caller that must
 * follow later changes uses the stream of ObserveUserUseCase.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/user/user_repository.h"

#include <memory>

namespace corvane::domain {

class GetCurrentUserUseCase : public UseCase<User>
{
public:
    explicit GetCurrentUserUseCase(std::shared_ptr<UserRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    User execute(const NoParams &) override { return m_repository->user(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};

} // namespace corvane::domain
