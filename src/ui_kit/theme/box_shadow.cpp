/*
 * Paints a soft shadow by rendering one small blurred rounded box per look and stretching it to
 * the size asked for. The painting function builds a key from radius, spread, blur and colour,
 * fetches or renders the matching slice, and draws it in nine pieces around the shifted box. Box
 * size and offset stay out of the key because they only affect placement. The slices sit in a
 * static cache without a lock and hold pixmaps, so painting belongs on the GUI thread.
 */
#include "ui_kit/theme/box_shadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <vector>

namespace corvane::ui {

namespace {
// A blur radius as a Gaussian's sigma, the usual reading of a CSS-like blur.
qreal sigmaOf(qreal blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

// Three box blurs approximate a Gaussian; the image is alpha-only.
void boxBlur(QImage &image, int radius)
{
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> uchar & { return horizontal ? image.scanLine(o)[i] : image.scanLine(i)[o]; };
            // The results are written back in place, so the sums must read from this copy;
            // otherwise later pixels would average already blurred ones.
            for (int i = 0; i < inner; ++i)
                line[i] = at(i);
            int sum = 0;
            const int window = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? line[i] : 0;
            // The sum slides along: with radius 6, moving from pixel 10 to 11 drops pixel 4 and
            // adds pixel 17. Pixels past the edge count as zero but the divisor stays 13, so the
            // shape fades towards the border.
            for (int i = 0; i < inner; ++i) {
                at(i) = uchar(sum / window);
                const int out = i - radius;
                const int in = i + radius + 1;
                sum -= (out >= 0) ? line[out] : 0;
                sum += (in < inner) ? line[in] : 0;
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

// A nine-slice source: the blurred shadow of a box large enough that its straight middle is
// untouched by the rounded corners' fall-off.
struct ShadowSlice
{
    QPixmap pixmap;
    // Corner slice size (image and screen alike).
    int corner = 0;
    // How far the blur reaches beyond the shape.
    int outside = 0;
};

ShadowSlice renderSlice(qreal radius, qreal spread, qreal blur, const QColor &color)
{
    const qreal sigma = sigmaOf(blur);
    const int outside = int(std::ceil(sigma * 3));
    const qreal r = std::max<qreal>(0, radius + spread);
    const int rounded = int(std::ceil(r));
    ShadowSlice slice;
    slice.outside = outside;
    // Radius 8, spread 0 and blur 10 give sigma 6.27, outside 19, corner 47, core 58 and a 96
    // pixel image. Two corners take 94, which leaves a straight strip of 2 pixels to stretch.
    slice.corner = 2 * outside + rounded + 1;
    const int core = 2 * (rounded + outside) + 4;
    QImage alpha(core + 2 * outside, core + 2 * outside, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        // The block ends this painter before the blur touches the image's pixels directly.
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(outside, outside, core, core), r, r);
    }
    boxBlur(alpha, int(std::round(sigma)));
    QImage colored(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    colored.fill(Qt::transparent);
    QPainter p(&colored);
    p.drawImage(0, 0, alpha);
    // SourceIn keeps the blurred alpha as a mask and replaces the black with the shadow colour,
    // whose own alpha scales the result.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(colored.rect(), color);
    p.end();
    slice.pixmap = QPixmap::fromImage(colored);
    return slice;
}
} // namespace

qreal BoxShadow::extent() const
{
    // Blur 10, spread 2 and offset (0, 4) give 19 + 2 + 4 = 25.
    return std::ceil(sigmaOf(blur) * 3) + spread + std::max(std::abs(offset.x()), std::abs(offset.y()));
}

void paintBoxShadow(QPainter &painter, const QRectF &box, qreal radius, const BoxShadow &shadow)
{
    if (shadow.color.alpha() == 0 || box.isEmpty())
        return;
    static QCache<QString, ShadowSlice> cache(64);
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(radius)
                            .arg(shadow.spread)
                            .arg(shadow.blur)
                            .arg(shadow.color.name(QColor::HexArgb));
    ShadowSlice *slice = cache.object(key);
    if (!slice) {
        slice = new ShadowSlice(renderSlice(radius, shadow.spread, shadow.blur, shadow.color));
        // The cache owns the slice from here; each costs 1 of 64, so the insertion cannot drop the
        // one just added.
        cache.insert(key, slice);
    }
    const QRectF spreadBox =
        box.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    const qreal out = slice->outside;
    const QRectF dest = spreadBox.adjusted(-out, -out, out, out);
    const QPixmap &pm = slice->pixmap;
    const qreal m = slice->corner;
    // Too small for two corners a side, so the whole image is scaled instead: with corner 47 and
    // outside 19, a 50 x 40 box needs 88 x 78, below 94.
    if (dest.width() < 2 * m || dest.height() < 2 * m) {
        painter.drawPixmap(dest, pm, QRectF(pm.rect()));
        return;
    }
    const qreal pw = pm.width();
    const qreal ph = pm.height();
    const qreal sx[4] = {0, m, pw - m, pw};
    const qreal sy[4] = {0, m, ph - m, ph};
    const qreal dx[4] = {dest.left(), dest.left() + m, dest.right() - m, dest.right()};
    const qreal dy[4] = {dest.top(), dest.top() + m, dest.bottom() - m, dest.bottom()};
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The shadow is never seen through the box it belongs to.
            if (row == 1 && col == 1)
                continue;
            painter.drawPixmap(QRectF(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), pm,
                               QRectF(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]));
        }
    }
    painter.restore();
}

} // namespace corvane::ui
