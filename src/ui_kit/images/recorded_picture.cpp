/*
 * Finds the recording of an asset, checks it, and replays it into an image of the wanted size.
 * size and render go through one shared Recordings object, whose find answers from the cache,
 * turns away names that failed before, or calls load. The cache owns the recordings and may drop
 * one when another is inserted, so the mutex is held until the caller has finished with the
 * pointer. A dropped recording is loaded again on the next request, while a failed name stays
 * refused until the process ends.
 */
#include "ui_kit/images/recorded_picture.h"

#include <QBuffer>
#include <QCache>
#include <QDataStream>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QPicture>
#include <QSet>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcRecordedPicture, "corvane.ui.picture")

namespace corvane::ui {

namespace {

// The envelope tools/pictures writes: magic, envelope version, the QPicture data format version, the
// viewBox's width and height, a CRC-16 of the recording and the recording (a QByteArray).
constexpr quint32 kMagic = 0x43565052; // "CVPR"
constexpr quint16 kEnvelopeVersion = 1;
// Recordings replay from cache while any screen shows them; a flag's is 5–150 kB.
constexpr int kCacheCostKb = 4 * 1024;

struct Recording
{
    // Positive both ways, because load refuses anything else; render divides by it.
    QSizeF size;
    QPicture picture;
};

class Recordings
{
public:
    static Recordings &instance()
    {
        static Recordings recordings;
        return recordings;
    }

    QSizeF size(const QString &asset)
    {
        const QMutexLocker lock(&m_mutex);
        const Recording *recording = find(asset);
        return recording ? recording->size : QSizeF();
    }

    QImage render(const QString &asset, QSize pixels)
    {
        const QMutexLocker lock(&m_mutex);
        Recording *recording = find(asset);
        if (!recording)
            return {};
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A replay scales what it draws by the target's logical DPI against the primary screen's (the
        // DPI a QPicture reports as its own); undone here, so the picture covers `pixels` on any screen.
        const qreal undoDpiX = qreal(recording->picture.logicalDpiX()) / image.logicalDpiX();
        const qreal undoDpiY = qreal(recording->picture.logicalDpiY()) / image.logicalDpiY();
        // A 60 by 40 recording on 120 by 80 pixels needs a factor of 2. With a picture DPI of 96
        // and an image DPI of 72, the scale becomes 2 * 96 / 72 = 2.67, and the replay's own 72 /
        // 96 brings it back to 2.
        p.scale(pixels.width() / recording->size.width() * undoDpiX,
                pixels.height() / recording->size.height() * undoDpiY);
        p.drawPicture(0, 0, recording->picture);
        return image;
    }

private:
    // Call with m_mutex held. The pointer belongs to the cache and is good only until the next
    // insert.
    Recording *find(const QString &asset)
    {
        if (Recording *hit = m_cache.object(asset))
            return hit;
        // Checked before loading, so a bad file is read and logged once, however often it is
        // drawn.
        if (m_broken.contains(asset))
            return nullptr;
        QString problem;
        auto recording = load(asset, &problem);
        if (!recording) {
            m_broken.insert(asset);
            qCWarning(lcRecordedPicture).noquote() << "picture" << asset << "not drawn:" << problem;
            return nullptr;
        }
        // Never more than the whole cache, which QCache would refuse (and delete) outright.
        const int cost = std::clamp(int(recording->picture.size() / 1024), 1, kCacheCostKb);
        // The cost is in kilobytes: 153600 bytes count as 150, and 500 bytes are raised from 0 to
        // 1. The cache takes ownership on insert, so the unique_ptr has to let go first.
        Recording *raw = recording.release();
        m_cache.insert(asset, raw, cost);
        return raw;
    }

    // Each return of null sets *problem, which find writes to the log.
    static std::unique_ptr<Recording> load(const QString &asset, QString *problem)
    {
        QFile file(RecordedPicture::resourcePath(asset));
        if (!file.open(QIODevice::ReadOnly)) {
            *problem = QStringLiteral("no recording");
            return nullptr;
        }
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty()) {
            *problem = QStringLiteral("the recording is empty");
            return nullptr;
        }
        QDataStream in(bytes);
        // Pinned so that the fields are read in the same encoding whichever Qt the client is built
        // with.
        in.setVersion(QDataStream::Qt_6_4);
        quint32 magic = 0;
        quint16 envelope = 0, format = 0, checksum = 0;
        double width = 0, height = 0;
        QByteArray data;
        in >> magic >> envelope >> format >> width >> height >> checksum >> data;
        // One check after all the reads is enough, since a stream keeps its first error.
        if (in.status() != QDataStream::Ok || magic != kMagic || envelope != kEnvelopeVersion) {
            *problem = QStringLiteral("the recording is cut short or not a recording");
            return nullptr;
        }
        // Older formats pass, because QPicture can read recordings of earlier versions.
        if (format > QDataStream::Qt_DefaultCompiledVersion) {
            *problem = QStringLiteral("the recording's format %1 is newer than this Qt's").arg(format);
            return nullptr;
        }
        // Written as a negated "greater than zero" so that a NaN size is refused too.
        if (!(width > 0 && height > 0) || qChecksum(data) != checksum) {
            *problem = QStringLiteral("the recording is damaged");
            return nullptr;
        }
        auto recording = std::make_unique<Recording>();
        recording->size = QSizeF(width, height);
        QBuffer buffer(&data);
        if (!buffer.open(QIODevice::ReadOnly) || !recording->picture.load(&buffer)) {
            *problem = QStringLiteral("the recording cannot be loaded");
            return nullptr;
        }
        return recording;
    }

    QMutex m_mutex;
    QCache<QString, Recording> m_cache{kCacheCostKb};
    QSet<QString> m_broken;
};

} // namespace

QString RecordedPicture::resourcePath(const QString &assetPath)
{
    // "assets/visual/flags/de.svg" becomes ":/assets/visual/flags/de.picture"; a name without
    // ".svg" just gets the suffix.
    QString path = QStringLiteral(":/") + assetPath;
    if (path.endsWith(QLatin1String(".svg")))
        path.chop(4);
    return path + QStringLiteral(".picture");
}

bool RecordedPicture::exists(const QString &assetPath)
{
    return QFile::exists(resourcePath(assetPath));
}

QSizeF RecordedPicture::size(const QString &assetPath)
{
    return Recordings::instance().size(assetPath);
}

QImage RecordedPicture::render(const QString &assetPath, QSize pixels)
{
    // Recordings::render does not check the size itself, and an empty name stopped here is neither
    // logged nor remembered as broken.
    if (assetPath.isEmpty() || pixels.isEmpty())
        return {};
    return Recordings::instance().render(assetPath, pixels);
}

} // namespace corvane::ui
