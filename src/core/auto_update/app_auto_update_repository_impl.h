#pragma once

#include "core/auto_update/app_auto_update_repository.h"

#include <memory>

namespace corvane {

class AutoUpdateProvider;

// An empty feed base address switches self-update off: neither set-up nor check does anything.
class AppAutoUpdateRepositoryImpl : public AppAutoUpdateRepository
{
public:
    explicit AppAutoUpdateRepositoryImpl(std::shared_ptr<AutoUpdateProvider> provider);

    bool isAutoUpdateSupported() const override { return true; }
    QCoro::Task<> setUpAutoUpdate() override;
    QCoro::Task<> checkUpdate() override;

private:
    bool shouldUseAutoUpdate() const;

    std::shared_ptr<AutoUpdateProvider> m_provider;
};

} // namespace corvane
