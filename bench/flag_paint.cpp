// Twenty flags drawn the way a table page draws them (24 × 18, rounded, bordered), with every picture
// cache cold, at device pixel ratio 1 and then 2; then the same twenty again from the caches.
//
//   flag_paint cold_ratio1_us=A cold_ratio2_us=B warm_us=C
#include "ui_kit/controls/country_flag_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace corvane::ui;

namespace {
const char *const kCodes[] = {"pl", "de", "fr", "gb", "us", "es", "it", "pt", "nl", "be",
                              "se", "no", "fi", "dk", "ge", "ua", "cz", "at", "ch", "jp"};

qint64 paintAll(qreal ratio)
{
    QImage canvas(QSize(30, 24 * 20) * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QElapsedTimer clock;
    clock.start();
    QPainter p(&canvas);
    int row = 0;
    for (const char *code : kCodes)
        CountryFlagWidget::paintFlag(p, QRectF(3, 3 + 24 * row++, 24, 18),
                                     CountryFlagWidget::flagAsset(QString::fromLatin1(code)));
    p.end();
    return clock.nsecsElapsed() / 1000;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 cold1 = paintAll(1.0);
    const qint64 cold2 = paintAll(2.0);
    const qint64 warm = paintAll(2.0);
    std::printf("flag_paint cold_ratio1_us=%lld cold_ratio2_us=%lld warm_us=%lld\n", static_cast<long long>(cold1),
                static_cast<long long>(cold2), static_cast<long long>(warm));
    return 0;
}
