#include "core/auto_update/sparkle_auto_update_provider_impl.h"

#include "core/async/detach.h"
#include "core/auto_update/app_auto_update_helper.h"
#include "core/package_info/package_info_manager.h"
#include "platform/native_updater.h"
#include "platform/platform_name.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUpdater)

namespace corvane {

SparkleAutoUpdateProviderImpl::SparkleAutoUpdateProviderImpl(QString feedUrl, Options options)
    : m_feedUrl(std::move(feedUrl))
    , m_options(std::move(options))
{
    if (!m_options.loadNative)
        m_options.loadNative = [](QString *whyNot) { return platform::loadNativeUpdater(whyNot); };
}

SparkleAutoUpdateProviderImpl::~SparkleAutoUpdateProviderImpl()
{
    delete m_appcast.data();
}

QCoro::Task<> SparkleAutoUpdateProviderImpl::setUpAutoUpdate()
{
    const QUrl feed = AppAutoUpdateHelper::addFeedFilePathToFeedUrl(m_feedUrl);
    if (m_native || m_appcast)
        co_return;
    const QByteArray key =
        QByteArray::fromBase64(m_options.publicKeyBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != 32) {
        // An updater that cannot check what it downloads is not started at all.
        qCWarning(lcUpdater) << "self-update is off: no update signing key is configured";
        co_return;
    }

    QString whyNot;
    std::unique_ptr<platform::NativeUpdater> native = m_options.loadNative(&whyNot);
    if (native) {
        try {
            native->setFeedUrl(feed.toString(QUrl::FullyEncoded));
            native->setCheckIntervalSeconds(checkIntervalSeconds);
            native->setEd25519PublicKey(m_options.publicKeyBase64);
            native->start();
            m_native = std::move(native);
        } catch (const platform::PlatformError &e) {
            qCWarning(lcUpdater).noquote() << "self-update is off:" << e.text();
        }
        co_return;
    }
    // Windows has its own updater; without its DLL there is no self-update there.
    if (platform::operatingSystemName() != QLatin1String("windows")) {
        AppcastUpdater::Settings settings{feed,
                                          key,
                                          PackageInfoManager::appInfo().fullVersion(),
                                          platform::updateFeedOs(),
                                          m_options.downloadDir,
                                          m_options.prompt};
        m_appcast = new AppcastUpdater(std::move(settings), QCoreApplication::instance());
        m_appcast->startScheduledChecks(checkIntervalSeconds);
        co_return;
    }
    qCWarning(lcUpdater).noquote() << "self-update is off:" << whyNot;
}

QCoro::Task<> SparkleAutoUpdateProviderImpl::checkUpdate()
{
    if (m_native) {
        try {
            m_native->checkNowWithUi();
        } catch (const platform::PlatformError &e) {
            qCWarning(lcUpdater).noquote() << "update check failed:" << e.text();
        }
    } else if (m_appcast) {
        // The check goes on in the background; start-up does not wait for the feed.
        detach(m_appcast->checkNow(), QStringLiteral("update check"));
    }
    co_return;
}

} // namespace corvane
