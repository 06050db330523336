#include "ui_kit/images/network_image_cache.h"

#include "core/async/detach.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcImages, "corvane.images")

namespace corvane::ui {

namespace {
// A stalled transfer ends after this long without data, any transfer after the whole-fetch limit.
constexpr int kStallTimeoutMs = 15000;
constexpr int kTotalTimeoutMs = 30000;
constexpr int kMaxRedirects = 3;
// Failed addresses remembered; beyond this the oldest are simply asked again.
constexpr int kMaxFailed = 2048;
// A picture that claims more pixels than this is not decoded (a small file can claim a huge one).
constexpr qint64 kMaxPixels = 4096LL * 4096LL;

// Only pictures on a web server are fetched: a file:, qrc: or data: address in a server record
// could read this computer's files, or on Windows reach a share and hand it the user's credentials.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Runs on a worker thread: decoding a picture of a few megabytes takes long enough to be felt
// on the UI thread.
QImage decode(const QByteArray &data, int maxSide)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    if (size.width() > maxSide || size.height() > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

NetworkImageCache &NetworkImageCache::instance()
{
    static NetworkImageCache *cache = new NetworkImageCache;
    return *cache;
}

NetworkImageCache::NetworkImageCache()
    : m_network(new QNetworkAccessManager(this))
    , m_images(capacityKb)
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

std::optional<QImage> NetworkImageCache::cached(const QUrl &url) const
{
    if (const QImage *image = m_images.object(url.toString()))
        return *image;
    return std::nullopt;
}

bool NetworkImageCache::hasFailed(const QUrl &url) const
{
    return m_failed.contains(url.toString());
}

void NetworkImageCache::clear()
{
    m_images.clear();
    m_failed.clear();
}

void NetworkImageCache::preload(const QUrl &url, const QImage &image)
{
    QImage kept = image.width() > maxSide || image.height() > maxSide
                      ? image.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                      : image;
    kept = kept.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString key = url.toString();
    m_images.insert(key, new QImage(kept), std::max<qsizetype>(1, kept.sizeInBytes() / 1024));
    Q_EMIT loaded(key);
}

bool NetworkImageCache::request(const QUrl &url)
{
    const QString key = url.toString();
    if (m_images.contains(key))
        return true;
    if (m_failed.contains(key) || m_pending.contains(key))
        return false;
    if (!isWebAddress(url)) {
        qCWarning(lcImages).noquote() << "picture address refused: only http and https are fetched, not"
                                      << (url.scheme().isEmpty() ? QStringLiteral("<none>") : url.scheme());
        rememberFailed(key);
        return false;
    }
    // One fetch an address, however many rows show it; they all hear `loaded`.
    m_pending.insert(key);
    detach(fetch(url), QStringLiteral("image"));
    return false;
}

void NetworkImageCache::rememberFailed(const QString &key)
{
    if (m_failed.size() >= kMaxFailed)
        m_failed.clear();
    m_failed.insert(key);
}

QCoro::Task<void> NetworkImageCache::fetch(QUrl url)
{
    const QString key = url.toString();
    ++m_requests;
    QNetworkRequest request(url);
    request.setTransferTimeout(kStallTimeoutMs);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply *reply = m_network->get(request);
    // Whatever the server says or sends, no more than maxBytes is taken in, and no fetch lasts for
    // ever. The reply holds both guards, so they end with it.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxBytes)
            reply->abort();
    });
    QTimer::singleShot(kTotalTimeoutMs, reply, &QNetworkReply::abort);
    co_await reply;
    QByteArray data;
    // A redirect may only lead to another web address (Qt refuses a redirect elsewhere itself,
    // but the address that answered is checked all the same).
    if (reply->error() == QNetworkReply::NoError && isWebAddress(reply->url()))
        data = reply->read(maxBytes + 1);
    else
        qCDebug(lcImages).noquote() << "image not loaded:" << reply->errorString();
    reply->deleteLater();

    QImage image;
    if (!data.isEmpty() && data.size() <= maxBytes) {
        QPointer<NetworkImageCache> self(this);
        image = co_await QtConcurrent::run(decode, data, int(maxSide));
        if (!self)
            co_return;
    }
    if (image.isNull())
        rememberFailed(key);
    else
        m_images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    m_pending.remove(key);
    Q_EMIT loaded(key);
}

} // namespace corvane::ui
