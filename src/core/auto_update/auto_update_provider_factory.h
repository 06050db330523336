#pragma once

#include "core/auto_update/sparkle_auto_update_provider_impl.h"

#include <memory>

namespace corvane {

class AutoUpdateProviderFactory
{
public:
    // The one implementation, holding the feed base address.
    static std::shared_ptr<AutoUpdateProvider> buildProvider(const QString &feedUrl,
                                                             SparkleAutoUpdateProviderImpl::Options options = {});
};

} // namespace corvane
