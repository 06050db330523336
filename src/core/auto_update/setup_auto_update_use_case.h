#pragma once

#include "core/use_case/use_case.h"

#include <memory>

namespace corvane {

class AppAutoUpdateRepository;

// Gives the updater its feed and check interval. Throws std::invalid_argument for a feed
// address that cannot be parsed.
class SetupAutoUpdateUseCase : public FutureUseCase<void>
{
public:
    explicit SetupAutoUpdateUseCase(std::shared_ptr<AppAutoUpdateRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<> execute(const NoParams &params = {}) override;

private:
    std::shared_ptr<AppAutoUpdateRepository> m_repository;
};

} // namespace corvane
