#include "core/di/core_di.h"

#include "core/auto_update/app_update_di.h"
#include "core/config/app_config.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/logging/log_redaction.h"
#include "core/power/system_resume_manager.h"
#include "core/registry/registry.h"

namespace corvane {

void CoreDI::setup(Registry &registry)
{
    auto config = std::make_shared<AppConfig>(AppConfig::fromFlavor());
    // Whatever quotes them later (a library's error text, a request body), the log never shows them.
    LogRedaction::addSecrets({config->keycloakClientSecret, config->googleClientSecret});
    registry.registerInstance<AppConfig>(std::move(config));
    AppUpdateDI::setup(registry);
    registry.registerLazy<InternetConnectionManager>([] { return InternetConnectionManager::create(); });
    registry.registerLazy<SystemResumeManager>([] { return SystemResumeManager::create(); });
}

} // namespace corvane
