/*
 * Forwards set-up to the shared repository and returns its task to the caller.
 */
#include "core/auto_update/setup_auto_update_use_case.h"

#include "core/auto_update/app_auto_update_repository.h"

namespace corvane {

QCoro::Task<> SetupAutoUpdateUseCase::execute(const NoParams &)
{
    return m_repository->setUpAutoUpdate();
}

} // namespace corvane
