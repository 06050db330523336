// Every SVG the client ships, drawn the way the client draws it now (from its build-time recording)
// against the same file drawn straight by Qt SVG the way the client used to, at the sizes the
// screens use and at the display scales people use. Recorded and direct drawing may differ by
// rounding only: no channel by more than 16. The count of pixels off by more than 2 is printed.
#include "ui_kit/images/recorded_picture.h"
#include "ui_kit/theme/app_icon.h"

#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>

using namespace corvane::ui;

namespace {

constexpr int kMostOff = 16;
constexpr int kSlightlyOff = 2;
const qreal kRatios[] = {1.0, 1.25, 1.5, 2.0};

QRectF fitted(const QSizeF &content, const QRectF &box)
{
    const QSizeF s = content.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

// An icon, the logo or the app icon, fitted into `box` as AppIcon does.
QImage directIcon(QSvgRenderer &renderer, QSize box, qreal ratio)
{
    const QRectF picture = fitted(renderer.defaultSize(), QRectF(QPointF(0, 0), QSizeF(box) * ratio));
    const QSize pixels(int(std::ceil(picture.width())), int(std::ceil(picture.height())));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

// A flag, stretched over its box as the flag widget does.
QImage directFlag(QSvgRenderer &renderer, QSize box, qreal ratio)
{
    QImage image((QSizeF(box) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

struct Difference
{
    int most = 0;
    int slightlyOff = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int off =
                std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                          std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            d.most = std::max(d.most, off);
            if (off > kSlightlyOff)
                ++d.slightlyOff;
        }
    }
    return d;
}

} // namespace

class TestRecordedPicturesMatch : public QObject
{
    Q_OBJECT

    int m_pairs = 0;
    int m_pairsOff = 0;
    qint64 m_pixelsOff = 0;

private slots:
    void matchesDirectDrawing_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QList<QSize>>("boxes");
        QTest::addColumn<bool>("stretched");
        const QDir root(QStringLiteral(CORVANE_SOURCE_DIR));
        QDirIterator files(root.filePath(QStringLiteral("assets/visual")), {QStringLiteral("*.svg")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QStringList assets;
        while (files.hasNext())
            assets.append(root.relativeFilePath(files.next()));
        assets.sort();
        // The world map is drawn by its own outline renderer and ships as SVG.
        assets.removeAll(QStringLiteral("assets/visual/images/world_map.svg"));
        QVERIFY(assets.size() > 250);
        for (const QString &asset : std::as_const(assets)) {
            QList<QSize> boxes;
            bool stretched = false;
            if (asset.contains(QLatin1String("/flags/"))) {
                // General's connection rows, the list tables and the kit gallery.
                boxes = {{30, 20}, {24, 18}, {28, 21}};
                stretched = true;
            } else if (asset.endsWith(QLatin1String("/logo.svg"))) {
                // The header's and the sign-in page's logo, as wide as their height asks.
                const QSizeF natural = QSvgRenderer(root.filePath(asset)).defaultSize();
                for (int height : {36, 56})
                    boxes.append(QSize(int(std::ceil(natural.width() * height / natural.height())), height));
            } else {
                // Buttons, table cells, menus, the tray and the connection indicator.
                boxes = {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {96, 96}};
            }
            QTest::newRow(qPrintable(asset)) << asset << boxes << stretched;
        }
    }
    void matchesDirectDrawing()
    {
        QFETCH(QString, asset);
        QFETCH(QList<QSize>, boxes);
        QFETCH(bool, stretched);
        QSvgRenderer renderer(QDir(QStringLiteral(CORVANE_SOURCE_DIR)).filePath(asset));
        QVERIFY2(renderer.isValid(), qPrintable(asset));
        QVERIFY2(RecordedPicture::size(asset) == renderer.viewBoxF().size(), qPrintable(asset));
        for (const QSize &box : std::as_const(boxes)) {
            for (qreal ratio : kRatios) {
                const QString where =
                    QStringLiteral("%1 at %2x%3, ratio %4").arg(asset).arg(box.width()).arg(box.height()).arg(ratio);
                const QImage direct = stretched ? directFlag(renderer, box, ratio) : directIcon(renderer, box, ratio);
                const QImage recorded = stretched ? RecordedPicture::render(asset, direct.size())
                                                  : AppIcon(asset).pixmap(std::nullopt, box, ratio).toImage();
                QVERIFY2(!recorded.isNull(), qPrintable(where + QStringLiteral(": nothing drawn")));
                QVERIFY2(recorded.size() == direct.size(), qPrintable(where + QStringLiteral(": another size")));
                const Difference d = compare(direct, recorded);
                ++m_pairs;
                if (d.slightlyOff > 0) {
                    ++m_pairsOff;
                    m_pixelsOff += d.slightlyOff;
                    qInfo().noquote() << where << ":" << d.slightlyOff << "pixels off by more than" << kSlightlyOff
                                      << "(at most" << d.most << ")";
                }
                QVERIFY2(d.most <= kMostOff, qPrintable(where + QStringLiteral(": a channel off by %1").arg(d.most)));
            }
        }
    }

    void cleanupTestCase()
    {
        qInfo().noquote() << m_pairs << "pairs compared;" << m_pairsOff << "with pixels off by more than"
                          << kSlightlyOff << "(" << m_pixelsOff << "pixels in all); screen at"
                          << QGuiApplication::primaryScreen()->logicalDotsPerInchX() << "dpi";
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestRecordedPicturesMatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recorded_pictures_match.moc"
