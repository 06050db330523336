/*
 * Turns an asset path into a pixmap and paints it. A request is looked up in a shared cache first;
 * on a miss the recorded picture is measured, fitted into the box in device pixels, rendered,
 * tinted if a colour is given, and stored. Painting goes through the same route and centres the
 * result in its target. The named functions at the end only supply paths, so nothing is loaded
 * until a pixmap is asked for.
 */
#include "ui_kit/theme/app_icon.h"

#include "ui_kit/images/recorded_picture.h"

#include <QCache>
#include <QPainter>

#include <cmath>

namespace corvane::ui {

namespace {
// Icons are small; a few hundred of them cover every screen, flags included.
constexpr int kCacheCostKb = 8 * 1024;

QCache<QString, QPixmap> &cache()
{
    // Created on first use, not at program start, and shared by all icons. QPixmap belongs to the
    // GUI thread, and the cache has no lock.
    static QCache<QString, QPixmap> c(kCacheCostKb);
    return c;
}

QString cacheKey(const QString &path, const std::optional<QColor> &color, QSize box, qreal ratio)
{
    // The colour is written with its alpha, so two opacities of one colour get separate entries,
    // and a dash stands for no tint. An example is "a.svg|#ff767676|24x24|2".
    return QStringLiteral("%1|%2|%3x%4|%5")
        .arg(path, color ? color->name(QColor::HexArgb) : QStringLiteral("-"))
        .arg(box.width())
        .arg(box.height())
        .arg(ratio);
}

QRectF fitted(const QSizeF &content, const QRectF &box)
{
    if (content.isEmpty())
        return box;
    // A 200 x 100 picture in a 48 x 48 box becomes 48 x 24, placed 12 below the top.
    QSizeF s = content.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
}
} // namespace

QString AppIcon::resourcePath(const QString &assetPath)
{
    return QStringLiteral(":/") + assetPath;
}

QPixmap AppIcon::pixmap(std::optional<QColor> color, int size, qreal devicePixelRatio) const
{
    return pixmap(std::move(color), QSize(size, size), devicePixelRatio);
}

QPixmap AppIcon::pixmap(std::optional<QColor> color, QSize box, qreal devicePixelRatio) const
{
    if (m_path.isEmpty() || box.isEmpty())
        return {};
    const QString key = cacheKey(m_path, color, box, devicePixelRatio);
    // Returns a copy because the cache owns its entry and may delete it on a later insert. The
    // copy shares the pixel data, so it is cheap.
    if (const QPixmap *hit = cache().object(key))
        return *hit;

    const QSizeF natural = RecordedPicture::size(m_path);
    // Failures are not cached, so the next request tries again.
    if (natural.isEmpty())
        return {};
    // Only the picture's own rectangle inside the box is drawn (a wide picture in a tall box is not
    // given the box's empty bands), in device pixels: the image is the fitted rectangle.
    const QRectF picture = fitted(natural, QRectF(QPointF(0, 0), QSizeF(box) * devicePixelRatio));
    // Rounded up so a fractional edge keeps its pixel: a 100 x 30 picture in a 24-square box at
    // ratio 1.5 fits 36 x 10.8 and is rendered at 36 x 11.
    const QSize pixels(int(std::ceil(picture.width())), int(std::ceil(picture.height())));
    QImage image = RecordedPicture::render(m_path, pixels);
    if (image.isNull())
        return {};
    // SourceIn keeps the picture's alpha as a mask and replaces its colours. The block ends the
    // painter before the image is moved from below.
    if (color) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), *color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // Set before the cached copy is made, so that hits carry the ratio too.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // The cost is in kilobytes at 4 bytes a pixel: 24 x 24 costs 2, while 12 x 12 rounds to 0 and
    // is raised to 1 so that it still counts towards the limit. The cache takes ownership and may
    // drop the entry at once if it is too large, hence the separate local pixmap for the return.
    cache().insert(key, new QPixmap(pixmap), std::max(1, int(pixmap.width() * pixmap.height() * 4 / 1024)));
    return pixmap;
}

void AppIcon::paint(QPainter &painter, const QRectF &target, std::optional<QColor> color) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize box(int(std::ceil(target.width())), int(std::ceil(target.height())));
    const QPixmap pm = pixmap(std::move(color), box, ratio);
    if (pm.isNull())
        return;
    // The target is in logical units and the source rectangle in device pixels; mixing them would
    // draw the icon at the wrong scale on a high-density screen.
    const QSizeF logical = pm.deviceIndependentSize();
    painter.drawPixmap(QRectF(target.center() - QPointF(logical.width() / 2, logical.height() / 2), logical), pm,
                       QRectF(pm.rect()));
}

namespace AppIcons {
namespace {
AppIcon icon(const char *name)
{
    return AppIcon(QStringLiteral("assets/visual/icons/") + QLatin1String(name));
}
} // namespace
AppIcon calender()
{
    return icon("calender.svg");
}
AppIcon checkCircle()
{
    return icon("check_circle.svg");
}
AppIcon checkMark()
{
    return icon("check_mark.svg");
}
AppIcon chevronDown()
{
    return icon("chevron_down.svg");
}
AppIcon chevronLeft()
{
    return icon("chevron_left.svg");
}
AppIcon chevronRight()
{
    return icon("chevron_right.svg");
}
AppIcon computer()
{
    return icon("computer.svg");
}
AppIcon computerError()
{
    return icon("computer_error.svg");
}
AppIcon connectionIcon()
{
    return icon("connection_icon.svg");
}
AppIcon crossIcon()
{
    return icon("cross_icon.svg");
}
AppIcon errorIcon()
{
    return icon("error_icon.svg");
}
AppIcon exclamationCircle()
{
    return icon("exclamation_circle.svg");
}
AppIcon exit()
{
    return icon("exit.svg");
}
AppIcon googleLogo()
{
    return icon("google_logo.svg");
}
AppIcon linuxIcon()
{
    return icon("linux_icon.svg");
}
AppIcon macosIcon()
{
    return icon("macos_icon.svg");
}
AppIcon windowsIcon()
{
    return icon("windows_icon.svg");
}
AppIcon menu()
{
    return icon("menu.svg");
}
AppIcon minusCircle()
{
    return icon("minus_circle.svg");
}
AppIcon person()
{
    return icon("person.svg");
}
AppIcon retry()
{
    return icon("retry.svg");
}
AppIcon worldMap()
{
    return AppIcon(QStringLiteral("assets/visual/images/world_map.svg"));
}
AppIcon logo()
{
    return AppIcon(QStringLiteral("assets/visual/images/logo.svg"));
}
} // namespace AppIcons

} // namespace corvane::ui
