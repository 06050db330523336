/*
 * Builds the Sparkle implementation, moves the options into it and returns it as a shared
 * AutoUpdateProvider.
 */
#include "core/auto_update/auto_update_provider_factory.h"

namespace corvane {

std::shared_ptr<AutoUpdateProvider>
AutoUpdateProviderFactory::buildProvider(const QString &feedUrl, SparkleAutoUpdateProviderImpl::Options options)
{
    return std::make_shared<SparkleAutoUpdateProviderImpl>(feedUrl, std::move(options));
}

} // namespace corvane
