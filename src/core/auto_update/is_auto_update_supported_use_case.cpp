/*
 * Passes the question to the shared repository and returns its answer directly, without a task.
 */
#include "core/auto_update/is_auto_update_supported_use_case.h"

#include "core/auto_update/app_auto_update_repository.h"

namespace corvane {

bool IsAutoUpdateSupportedUseCase::execute(const NoParams &)
{
    return m_repository->isAutoUpdateSupported();
}

} // namespace corvane
