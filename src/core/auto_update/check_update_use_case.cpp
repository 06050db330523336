/*
 * Hands the check request to the shared repository and returns that repository's task unchanged.
 */
#include "core/auto_update/check_update_use_case.h"

#include "core/auto_update/app_auto_update_repository.h"

namespace corvane {

QCoro::Task<> CheckUpdateUseCase::execute(const NoParams &)
{
    return m_repository->checkUpdate();
}

} // namespace corvane
