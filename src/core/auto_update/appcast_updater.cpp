/*
 * Carries an update from the feed to a saved file. checkNow leads: fetchNewerItem reads the feed
 * and compares versions, the prompt asks the user, and downloadVerified fetches the file into
 * memory, checks it and only then lets saveDownload write it. Feed and file both go through fetch,
 * which limits their size. m_checking admits one check at a time, and a QPointer tells checkNow
 * whether the updater was destroyed while it waited.
 */
#include "core/auto_update/appcast_updater.h"

#include "core/async/detach.h"
#include "core/auto_update/appcast_parser.h"
#include "core/auto_update/ed25519_verifier.h"
#include "core/auto_update/update_prompt.h"
#include "core/errors/error_text.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

Q_LOGGING_CATEGORY(lcUpdater, "corvane.updater")

namespace corvane {

namespace {

constexpr int kTransferTimeoutMs = 60'000;
const QString kFailedKey = QStringLiteral("update.downloadFailed");
const QString kRejectedKey = QStringLiteral("update.signatureInvalid");

// Only a plain name from the address reaches the file system.
QString safeFileName(const QUrl &source)
{
    // path() leaves out the query and fileName() keeps only the last segment. Characters outside
    // the list become underscores: "My App(1).exe" turns into "My_App_1_.exe".
    QString name = QFileInfo(source.path()).fileName();
    QString clean;
    for (const QChar c : name) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                        c == u'-' || c == u'_';
        clean.append(ok ? c : QChar(u'_'));
    }
    // Leading dots go, so ".." ends up empty and falls back to "update".
    while (clean.startsWith(u'.'))
        clean.remove(0, 1);
    if (clean.isEmpty())
        clean = QStringLiteral("update");
    return clean.left(120);
}

} // namespace

AppcastUpdater::AppcastUpdater(Settings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    // A timer slot cannot await, so the check is detached.
    connect(m_timer, &QTimer::timeout, this, [this] { detach(checkNow(), QStringLiteral("scheduled update check")); });
}

AppcastUpdater::~AppcastUpdater() = default;

void AppcastUpdater::startScheduledChecks(int seconds)
{
    m_timer->start(std::chrono::seconds(seconds));
}

int AppcastUpdater::checkIntervalSeconds() const
{
    return m_timer->isActive() ? m_timer->interval() / 1000 : 0;
}

QCoro::Task<> AppcastUpdater::checkNow()
{
    // Test and set happen with no wait between them, so a timer tick during a running check
    // returns here.
    if (m_checking)
        co_return;
    m_checking = true;
    QPointer<AppcastUpdater> self(this);
    // Declared outside the try so that the handler can reach it. It is still null while the feed
    // is fetched, so a failure there is only logged.
    std::shared_ptr<UpdatePrompt> prompt;
    try {
        const std::optional<AppcastItem> item = co_await fetchNewerItem();
        if (!self)
            co_return;
        prompt = m_settings.prompt ? m_settings.prompt() : nullptr;
        if (item && !prompt)
            qCInfo(lcUpdater).noquote() << "update" << item->version << "available; no one to offer it to";
        if (item && prompt) {
            const UpdateOffer offer{item->version, item->displayVersion, item->releaseNotesLink};
            const bool wanted = co_await prompt->offerUpdate(offer);
            if (self && wanted) {
                const QString path = co_await downloadVerified(*item);
                if (self)
                    co_await prompt->offerToOpen(path);
            }
        }
    } catch (const UpdateDownloadError &e) {
        qCWarning(lcUpdater).noquote() << e.what();
        if (prompt)
            prompt->showUpdateFailed(e.messageKey());
    } catch (...) {
        qCWarning(lcUpdater).noquote() << "update check failed:" << describeException(std::current_exception());
    }
    // Reached after handled failures as well; otherwise one failed check would block all later
    // ones.
    if (self)
        m_checking = false;
}

QCoro::Task<std::optional<AppcastItem>> AppcastUpdater::fetchNewerItem()
{
    const QByteArray feed = co_await fetch(m_settings.feedUrl, maxFeedBytes);
    std::optional<AppcastItem> newest = AppcastParser::newestFor(feed, m_settings.platformOs);
    // An equal version counts as nothing new, and an older one is not offered either.
    if (!newest || AppcastParser::compareVersions(newest->version, m_settings.runningVersion) <= 0)
        co_return std::nullopt;
    co_return newest;
}

QCoro::Task<QString> AppcastUpdater::downloadVerified(AppcastItem item)
{
    // Key and signature sizes are tested before any download starts, so a hopeless update costs no
    // traffic.
    if (m_settings.publicKey.size() != 32)
        throw UpdateDownloadError(QStringLiteral("no update signing key is configured; the download is refused"),
                                  kRejectedKey);
    // With this option malformed base64 decodes to an empty array, which the size test below
    // refuses, instead of bad characters being skipped.
    const QByteArray signature =
        QByteArray::fromBase64(item.edSignature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (signature.size() != 64)
        throw UpdateDownloadError(QStringLiteral("the update %1 carries no valid signature").arg(item.version),
                                  kRejectedKey);
    // The announced length can only lower the limit. With a length of 5000, a body of 5001 bytes
    // fails in fetch and one of 4999 fails the size comparison below.
    const qint64 limit = item.length ? std::min(*item.length, maxDownloadBytes) : maxDownloadBytes;
    QByteArray data;
    try {
        data = co_await fetch(item.url, limit);
    } catch (const std::exception &e) {
        // Rewrapped so that checkNow's first handler catches it and tells the user; as a plain
        // exception it would only be logged.
        throw UpdateDownloadError(QStringLiteral("the update download failed: %1").arg(QString::fromUtf8(e.what())),
                                  kFailedKey);
    }
    if (item.length && data.size() != *item.length)
        throw UpdateDownloadError(
            QStringLiteral("the update download has %1 bytes, the feed says %2").arg(data.size()).arg(*item.length),
            kRejectedKey);
    // Checks the same bytes in memory that are saved next, so nothing unverified is written to
    // disk.
    if (!Ed25519Verifier::verify(m_settings.publicKey, data, signature))
        throw UpdateDownloadError(
            QStringLiteral("the signature of the update %1 does not verify; it was discarded").arg(item.version),
            kRejectedKey);
    co_return saveDownload(item.url, data);
}

QCoro::Task<QByteArray> AppcastUpdater::fetch(QUrl url, qint64 maxBytes)
{
    QNetworkRequest request(url);
    // Qt counts this time without any bytes transferred, not in total, so a slow but steady
    // download goes on.
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    // Releases the reply on every exit, including throws. deleteLater is needed because a reply
    // must not be deleted inside its own finished signal.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    // A feed or download far beyond its size is cut off rather than held in memory.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    // A reply that has already finished would not emit the signal again, and the wait would not
    // end.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    // Tested before the general error, since abort() also sets one and would hide the real reason.
    const bool tooLarge = reply->property("tooLarge").toBool();
    if (tooLarge)
        throw std::runtime_error(
            QStringLiteral("%1 is larger than %2 bytes").arg(url.toDisplayString()).arg(maxBytes).toStdString());
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(url.toDisplayString(), reply->errorString()).toStdString());
    // Without an HTTP status the value is 0, which is refused like any other that is not 200.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        throw std::runtime_error(QStringLiteral("%1 answered %2").arg(url.toDisplayString()).arg(status).toStdString());
    QByteArray body = reply->readAll();
    if (body.size() > maxBytes)
        throw std::runtime_error(
            QStringLiteral("%1 is larger than %2 bytes").arg(url.toDisplayString()).arg(maxBytes).toStdString());
    co_return body;
}

QString AppcastUpdater::saveDownload(const QUrl &source, const QByteArray &data) const
{
    QDir dir(m_settings.downloadDir);
    if (!dir.mkpath(QStringLiteral(".")))
        throw UpdateDownloadError(QStringLiteral("cannot create %1").arg(dir.path()), kFailedKey);
    const QString name = safeFileName(source);
    const QFileInfo info(name);
    QString path = dir.filePath(name);
    // Existing files are not overwritten: "app.tar.gz" becomes "app-1.tar.gz", then
    // "app-2.tar.gz".
    for (int i = 1; QFileInfo::exists(path); ++i) {
        const QString suffix = info.completeSuffix().isEmpty() ? QString() : u'.' + info.completeSuffix();
        path = dir.filePath(QStringLiteral("%1-%2%3").arg(info.baseName()).arg(i).arg(suffix));
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it on commit. The conditions run in order,
    // so a short write is not committed and leaves no partial file under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw UpdateDownloadError(QStringLiteral("cannot save the update to %1: %2").arg(path, file.errorString()),
                                  kFailedKey);
    return path;
}

} // namespace corvane
