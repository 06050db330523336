#pragma once

#include "core/auto_update/appcast_updater.h"
#include "core/auto_update/auto_update_provider.h"

#include <QPointer>

#include <memory>

namespace corvane::platform {
class NativeUpdater;
}

namespace corvane {

// The appcast updater of the platform: the native one when the platform has it (on Windows,
// WinSparkle beside the executable), else the built-in appcast client.
class SparkleAutoUpdateProviderImpl : public AutoUpdateProvider
{
public:
    static constexpr int checkIntervalSeconds = 3600;

    struct Options
    {
        QString publicKeyBase64;               // the configured Ed25519 key; empty refuses downloads
        AppcastUpdater::PromptResolver prompt; // the user side of the built-in client
        QString downloadDir;                   // where verified downloads are kept
        std::function<std::unique_ptr<platform::NativeUpdater>(QString *whyNot)> loadNative;
    };

    SparkleAutoUpdateProviderImpl(QString feedUrl, Options options);
    ~SparkleAutoUpdateProviderImpl() override;

    QString feedUrl() const override { return m_feedUrl; }
    QCoro::Task<> setUpAutoUpdate() override;
    QCoro::Task<> checkUpdate() override;

    // The built-in client once set up (null with a native updater or before set-up).
    AppcastUpdater *appcastUpdater() const { return m_appcast.data(); }

private:
    QString m_feedUrl;
    Options m_options;
    std::unique_ptr<platform::NativeUpdater> m_native;
    // Parented to the application, so it goes before the event loop machinery does at exit.
    QPointer<AppcastUpdater> m_appcast;
};

} // namespace corvane
