#include "ui_kit/images/network_image_cache.h"

#include "core/async/detach.h"

#include <QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

Q_LOGGING_CATEGORY(lcImages, "corvane.images")

namespace corvane::ui {

namespace {
constexpr int kTimeoutMs = 15000;
// Failed addresses remembered; beyond this the oldest are simply asked again.
constexpr int kMaxFailed = 2048;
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

bool NetworkImageCache::request(const QUrl &url)
{
    const QString key = url.toString();
    if (m_images.contains(key))
        return true;
    if (m_failed.contains(key) || m_pending.contains(key) || !url.isValid() || url.isRelative())
        return false;
    // One fetch an address, however many rows show it; they all hear `loaded`.
    m_pending.insert(key);
    detach(fetch(url), QStringLiteral("image"));
    // A reply complete at once (a local file) has been handled before `loaded` could be heard.
    return m_images.contains(key);
}

QCoro::Task<void> NetworkImageCache::fetch(QUrl url)
{
    const QString key = url.toString();
    ++m_requests;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    co_await reply;
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image.loadFromData(reply->readAll());
    else
        qCDebug(lcImages).noquote() << "image not loaded:" << reply->errorString();
    reply->deleteLater();

    if (image.isNull()) {
        if (m_failed.size() >= kMaxFailed)
            m_failed.clear();
        m_failed.insert(key);
    } else {
        if (image.width() > maxSide || image.height() > maxSide)
            image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    m_pending.remove(key);
    Q_EMIT loaded(key);
}

} // namespace corvane::ui
