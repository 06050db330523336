#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <QCoroTask>

class QNetworkAccessManager;

namespace corvane::ui {

// Pictures loaded over the network (avatars), shared by every widget that shows one. Only http and
// https addresses are fetched, each picture up to maxBytes and for a bounded time, and decoded off
// the UI thread. Decoded images are kept downscaled in a cache bounded by memory, so paging
// through a large company keeps the footprint flat; an address that failed or was refused is not
// asked again during the run. Two widgets asking for the same address share one request.
class NetworkImageCache : public QObject
{
    Q_OBJECT

public:
    static NetworkImageCache &instance();

    // The image if it is already here.
    std::optional<QImage> cached(const QUrl &url) const;
    bool hasFailed(const QUrl &url) const;
    // Starts loading an address unless it is here, on its way, failed before or not a web address
    // (which counts as failed at once); `loaded` tells when it has arrived (or failed). Answers
    // whether the image is already here.
    bool request(const QUrl &url);

    // Longest side kept; enough for a 44-pixel avatar at 200 %.
    static constexpr int maxSide = 128;
    static constexpr int capacityKb = 8 * 1024;
    // The largest picture file taken in.
    static constexpr qint64 maxBytes = 2 * 1024 * 1024;
    int requestCount() const { return m_requests; }
    int cachedCostKb() const { return m_images.totalCost(); }
    void clear();
    // A picture already at hand, kept as if it had arrived from `url` (the kit gallery shows a
    // loaded avatar without a server).
    void preload(const QUrl &url, const QImage &image);

Q_SIGNALS:
    void loaded(const QString &url);

private:
    NetworkImageCache();
    QCoro::Task<void> fetch(QUrl url);
    void rememberFailed(const QString &key);

    QNetworkAccessManager *m_network = nullptr;
    QCache<QString, QImage> m_images;
    QSet<QString> m_failed;
    QSet<QString> m_pending;

    int m_requests = 0;
};

} // namespace corvane::ui
