/*
 * Passes set-up and check on to the provider, but only when the provider has a feed address.
 */
#include "core/auto_update/app_auto_update_repository_impl.h"

#include "core/auto_update/auto_update_provider.h"

namespace corvane {

AppAutoUpdateRepositoryImpl::AppAutoUpdateRepositoryImpl(std::shared_ptr<AutoUpdateProvider> provider)
    : m_provider(std::move(provider))
{
}

bool AppAutoUpdateRepositoryImpl::shouldUseAutoUpdate() const
{
    // Asked anew at each call and not cached. The provider is dereferenced unchecked, so it must
    // not be null.
    return !m_provider->feedUrl().isEmpty();
}

QCoro::Task<> AppAutoUpdateRepositoryImpl::setUpAutoUpdate()
{
    if (!shouldUseAutoUpdate())
        co_return;
    co_await m_provider->setUpAutoUpdate();
}

QCoro::Task<> AppAutoUpdateRepositoryImpl::checkUpdate()
{
    if (!shouldUseAutoUpdate())
        co_return;
    co_await m_provider->checkUpdate();
}

} // namespace corvane
