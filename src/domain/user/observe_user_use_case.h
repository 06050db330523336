/*
 * Returns the repository's stream of the signed-in user, for callers that have to follow changes,
 * where GetCurrentUserUseCase reads the user once per call.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/user/user_repository.h"

#include <memory>

namespace corvane::domain {

class ObserveUserUseCase : public StreamUseCase<User>
{
public:
    explicit ObserveUserUseCase(std::shared_ptr<UserRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    ValueStream<User> execute(const NoParams &) override { return m_repository->userStream(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};

} // namespace corvane::domain
