#pragma once

#include "core/auto_update/appcast_updater.h"
#include "core/auto_update/auto_update_provider.h"

#include <QPointer>

#include <memory>

namespace corvane {

// The appcast updater on every platform: the built-in appcast client ("windows/appcast.xml" under the
// configured feed address), started once a signing key is configured.
class SparkleAutoUpdateProviderImpl : public AutoUpdateProvider
{
public:
    static constexpr int checkIntervalSeconds = 3600;

    struct Options
    {
        QString publicKeyBase64;               // the configured Ed25519 key; empty refuses downloads
        AppcastUpdater::PromptResolver prompt; // the user side of the built-in client
        QString downloadDir;                   // where verified downloads are kept
    };

    SparkleAutoUpdateProviderImpl(QString feedUrl, Options options);
    ~SparkleAutoUpdateProviderImpl() override;

    QString feedUrl() const override { return m_feedUrl; }
    QCoro::Task<> setUpAutoUpdate() override;
    QCoro::Task<> checkUpdate() override;

    // The built-in client once set up (null before set-up or without a signing key).
    AppcastUpdater *appcastUpdater() const { return m_appcast.data(); }

private:
    QString m_feedUrl;
    Options m_options;
    // Parented to the application, so it goes before the event loop machinery does at exit.
    QPointer<AppcastUpdater> m_appcast;
};

} // namespace corvane
