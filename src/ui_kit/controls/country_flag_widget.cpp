#include "ui_kit/controls/country_flag_widget.h"

#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/images/recorded_picture.h"
#include "ui_kit/theme/app_colors.h"

#include <QCache>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>

Q_DECLARE_LOGGING_CATEGORY(lcRecordedPicture)

namespace corvane::ui {

namespace {
constexpr qreal kRadius = 3;
constexpr int kBorder = 1;

// Flags repeat down a table: each is drawn once per size.
QPixmap flagPixmap(const QString &asset, QSize size, qreal ratio)
{
    static QCache<QString, QPixmap> cache(4 * 1024);
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(asset).arg(size.width()).arg(size.height()).arg(ratio);
    if (const QPixmap *hit = cache.object(key))
        return *hit;
    // Stretched to the box whatever the flag's own proportion. An unreadable recording gives an empty
    // pixmap (cached too, so it is not read again) and the flag's place keeps only its border.
    const QImage image = RecordedPicture::render(asset, (QSizeF(size) * ratio).toSize());
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    cache.insert(key, new QPixmap(pixmap), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return pixmap;
}

// A code the flag set does not know is said once, not once per table row.
void reportNoFlag(const QString &code)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (!told.contains(code)) {
        told.insert(code);
        qCInfo(lcRecordedPicture).noquote() << "no flag for the country code" << code;
    }
}
} // namespace

QString CountryFlagWidget::flagAsset(const QString &countryCode)
{
    static const QRegularExpression twoLetters(QStringLiteral("^[a-z]{2}$"));
    const QString code = countryCode.trimmed().toLower();
    // Only a plain two-letter code can name an asset; anything else never reaches a path.
    // "xx" is the flag set's own "unknown", which here means no flag at all.
    if (!twoLetters.match(code).hasMatch() || code == QLatin1String("xx"))
        return {};
    const QString asset = QStringLiteral("assets/visual/flags/%1.svg").arg(code);
    if (!RecordedPicture::exists(asset)) {
        reportNoFlag(code);
        return {};
    }
    return asset;
}

CountryFlagWidget::CountryFlagWidget(const QString &countryCode, QSize size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setAccessibleRole(this, QAccessible::Graphic);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCountryCode(countryCode);
}

void CountryFlagWidget::setCountryCode(const QString &countryCode)
{
    m_assetPath = flagAsset(countryCode);
    if (hasFlag()) {
        // The border is drawn outside the flag's edge.
        setFixedSize(m_size + QSize(2 * kBorder, 2 * kBorder));
        setAccessibleName(countryCode.toUpper());
        show();
    } else {
        setFixedSize(0, 0);
        setAccessibleName({});
        hide();
    }
    update();
}

QSize CountryFlagWidget::sizeHint() const
{
    return hasFlag() ? m_size + QSize(2 * kBorder, 2 * kBorder) : QSize(0, 0);
}

void CountryFlagWidget::paintEvent(QPaintEvent *)
{
    if (!hasFlag())
        return;
    QPainter p(this);
    paintFlag(p, QRectF(kBorder, kBorder, m_size.width(), m_size.height()), m_assetPath);
}

void CountryFlagWidget::paintFlag(QPainter &p, const QRectF &flag, const QString &asset)
{
    if (asset.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(flag, kRadius, kRadius);
    p.setClipPath(clip);
    const QPixmap pixmap = flagPixmap(asset, flag.size().toSize(), p.device()->devicePixelRatioF());
    if (!pixmap.isNull())
        p.drawPixmap(flag, pixmap, QRectF(pixmap.rect()));
    p.setClipping(false);
    p.setPen(QPen(colors().borderGrey, kBorder));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(flag.adjusted(-kBorder / 2.0, -kBorder / 2.0, kBorder / 2.0, kBorder / 2.0), kRadius + 0.5,
                      kRadius + 0.5);
    p.restore();
}

} // namespace corvane::ui
