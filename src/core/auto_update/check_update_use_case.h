#pragma once

#include "core/use_case/use_case.h"

#include <memory>

namespace corvane {

class AppAutoUpdateRepository;

// Asks for an update check now; it never waits for the network.
class CheckUpdateUseCase : public FutureUseCase<void>
{
public:
    explicit CheckUpdateUseCase(std::shared_ptr<AppAutoUpdateRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<> execute(const NoParams &params = {}) override;

private:
    std::shared_ptr<AppAutoUpdateRepository> m_repository;
};

} // namespace corvane
