/*
 * Declares a synchronous use case that answers from the update repository it shares.
 */
#pragma once

#include "core/use_case/use_case.h"

#include <memory>

namespace corvane {

// A forward declaration is enough for the shared_ptr member; the source file includes the full
// type.
class AppAutoUpdateRepository;

// Answers whether this platform updates itself.
class IsAutoUpdateSupportedUseCase : public UseCase<bool>
{
public:
    explicit IsAutoUpdateSupportedUseCase(std::shared_ptr<AppAutoUpdateRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    bool execute(const NoParams &params = {}) override;

private:
    std::shared_ptr<AppAutoUpdateRepository> m_repository;
};

} // namespace corvane
