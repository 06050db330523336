/*
 * Creates the appcast client at most once while it lives and forwards manual checks to it. Set-up
 * resolves the feed address, decodes the signing key and only then starts scheduled checks; until
 * that has succeeded, checkUpdate does nothing.
 */
#include "core/auto_update/sparkle_auto_update_provider_impl.h"

#include "core/async/detach.h"
#include "core/auto_update/app_auto_update_helper.h"
#include "core/package_info/package_info_manager.h"
#include "platform/platform_name.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUpdater)

namespace corvane {

SparkleAutoUpdateProviderImpl::SparkleAutoUpdateProviderImpl(QString feedUrl, Options options)
    : m_feedUrl(std::move(feedUrl))
    , m_options(std::move(options))
{
}

SparkleAutoUpdateProviderImpl::~SparkleAutoUpdateProviderImpl()
{
    // The QPointer is null if the application, as parent, has already deleted the client, so it is
    // not deleted twice.
    delete m_appcast.data();
}

QCoro::Task<> SparkleAutoUpdateProviderImpl::setUpAutoUpdate()
{
    const QUrl feed = AppAutoUpdateHelper::addFeedFilePathToFeedUrl(m_feedUrl);
    if (m_appcast)
        co_return;
    // Malformed base64 decodes to an empty array here, so the size test covers missing, malformed
    // and wrong-length keys alike.
    const QByteArray key =
        QByteArray::fromBase64(m_options.publicKeyBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (key.size() != 32) {
        // An updater that cannot check what it downloads is not started at all.
        qCWarning(lcUpdater) << "self-update is off: no update signing key is configured";
        co_return;
    }

    AppcastUpdater::Settings settings{feed,
                                      key,
                                      PackageInfoManager::appInfo().fullVersion(),
                                      platform::updateFeedOs(),
                                      m_options.downloadDir,
                                      m_options.prompt};
    m_appcast = new AppcastUpdater(std::move(settings), QCoreApplication::instance());
    m_appcast->startScheduledChecks(checkIntervalSeconds);
}

QCoro::Task<> SparkleAutoUpdateProviderImpl::checkUpdate()
{
    if (m_appcast) {
        // The check goes on in the background; start-up does not wait for the feed.
        detach(m_appcast->checkNow(), QStringLiteral("update check"));
    }
    // This keyword makes the function a coroutine; nothing in it awaits.
    co_return;
}

} // namespace corvane
