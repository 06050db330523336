/*
 * Wires the updater into the registry: the use cases ask for the repository, the repository for
 * the provider, and the provider for the configuration. Each registration is a lambda that looks
 * up its dependency when it runs, so setup creates none of these objects itself. The lambdas keep
 * a plain pointer to the registry, which must outlive them and the prompt resolver given to the
 * provider.
 */
#include "core/auto_update/app_update_di.h"

#include "core/auto_update/app_auto_update_repository_impl.h"
#include "core/auto_update/auto_update_provider_factory.h"
#include "core/auto_update/check_update_use_case.h"
#include "core/auto_update/is_auto_update_supported_use_case.h"
#include "core/auto_update/setup_auto_update_use_case.h"
#include "core/auto_update/update_prompt.h"
#include "core/config/app_config.h"
#include "core/registry/registry.h"

#include <QStandardPaths>

namespace corvane {

namespace {
std::shared_ptr<UpdatePrompt> registeredPrompt(Registry *registry)
{
    // An unregistered prompt and one whose lookup fails with RegistryError both give null, which
    // means there is no one to ask.
    if (!registry->isRegistered<UpdatePrompt>())
        return nullptr;
    try {
        return registry->get<UpdatePrompt>();
    } catch (const RegistryError &) {
        return nullptr;
    }
}

QString downloadDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Qt answers an empty string when it cannot determine a location; the temporary directory then
    // takes its place.
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return dir;
}
} // namespace

void AppUpdateDI::setup(Registry &registry)
{
    Registry *r = &registry;
    registry.registerLazy<AutoUpdateProvider>([r] {
        const auto config = r->get<AppConfig>();
        SparkleAutoUpdateProviderImpl::Options options;
        options.publicKeyBase64 = config->updatePublicKey;
        options.prompt = [r] { return registeredPrompt(r); };
        options.downloadDir = downloadDir();
        return AutoUpdateProviderFactory::buildProvider(config->autoUpdateFeedUrl, std::move(options));
    });
    registry.registerLazy<AppAutoUpdateRepository>(
        [r] { return std::make_shared<AppAutoUpdateRepositoryImpl>(r->get<AutoUpdateProvider>()); });
    registry.registerFactory<IsAutoUpdateSupportedUseCase>(
        [r] { return std::make_shared<IsAutoUpdateSupportedUseCase>(r->get<AppAutoUpdateRepository>()); });
    registry.registerFactory<SetupAutoUpdateUseCase>(
        [r] { return std::make_shared<SetupAutoUpdateUseCase>(r->get<AppAutoUpdateRepository>()); });
    registry.registerFactory<CheckUpdateUseCase>(
        [r] { return std::make_shared<CheckUpdateUseCase>(r->get<AppAutoUpdateRepository>()); });
}

} // namespace corvane
