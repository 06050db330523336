// The straight-line path data reader and the outline picture the General screen draws its world map
// with: which path data is read and how, and what the picture looks like for good and bad files.
#include "ui_kit/images/outline_picture.h"
#include "ui_kit/images/svg_path_data.h"
#include "ui_kit/theme/app_icon.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane::ui;

using Points = QList<QPointF>;
Q_DECLARE_METATYPE(Points)

namespace {
// Every element of a path as a point, move-tos and line-tos alike.
Points pointsOf(const QPainterPath &path)
{
    Points points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(QPointF(path.elementAt(i)));
    return points;
}
} // namespace

class TestOutlinePicture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeSvg(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

private slots:
    void pathData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Points>("points");
        // A closed subpath returns to its start; the next relative move-to starts from there.
        QTest::newRow("relative move-tos after close")
            << "m 10,10 5,0 0,5 z m 1,1 2,0 z" << true
            << Points{{10, 10}, {15, 10}, {15, 15}, {10, 10}, {11, 11}, {13, 11}, {11, 11}};
        QTest::newRow("absolute lines and axes")
            << "M1 2L3 4H10V0h-2v1" << true << Points{{1, 2}, {3, 4}, {10, 4}, {10, 0}, {8, 0}, {8, 1}};
        QTest::newRow("numbers run together") << "m0-1.5.5e1,1" << true << Points{{0, -1.5}, {5, -0.5}};
        QTest::newRow("empty") << "" << true << Points{};
        QTest::newRow("a curve") << "M0 0C1 1 2 2 3 3" << false << Points{};
        QTest::newRow("odd coordinates") << "M0 0 L1" << false << Points{};
        QTest::newRow("not a number") << "M0 0 L1 x" << false << Points{};
        QTest::newRow("line before any move") << "L1 1" << false << Points{};
        QTest::newRow("command without coordinates") << "M0 0 L z" << false << Points{};
    }

    void pathData()
    {
        QFETCH(QString, data);
        QFETCH(bool, valid);
        QFETCH(Points, points);
        const auto path = SvgPathData::parse(data);
        QCOMPARE(path.has_value(), valid);
        if (valid)
            QCOMPARE(pointsOf(*path), points);
    }

    // Two 40×40 squares side by side on a 100×50 view box, one drawn with a curve the reader skips.
    void picture()
    {
        const QString file =
            writeSvg("squares.svg", "<svg fill='#E1E1E1' stroke='#FFFFFF' stroke-width='0.5' viewBox='0 0 100 50'>"
                                    "  <path d='m 5,5 40,0 0,40 -40,0 z'/>"
                                    "  <path d='M 55,5 C 95,5 95,45 55,45 z'/>"
                                    "</svg>");
        // A wide box: the picture keeps its 2:1 shape, at twice the pixels on a 2× screen.
        const QImage image = OutlinePicture::render(file, QSize(300, 50), 2.0, QColor(0xFAFAFA));
        QCOMPARE(image.size(), QSize(200, 100));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.format(), QImage::Format_Grayscale8);
        QCOMPARE(image.pixelColor(50, 50), QColor(0xE1E1E1));  // inside the square
        QCOMPARE(image.pixelColor(150, 50), QColor(0xFAFAFA)); // the skipped shape
        QCOMPARE(image.pixelColor(2, 2), QColor(0xFAFAFA));    // outside
        // The border, one device pixel wide on the square's edge, lightens the fill there.
        QVERIFY(image.pixelColor(50, 10).red() > 0xE1);

        // Grey over colour needs full pixels; over nothing, the picture keeps its transparency.
        QCOMPARE(OutlinePicture::render(file, QSize(100, 50), 1.0, QColor(0x3EA2FF)).format(), QImage::Format_RGB32);
        const QImage overNothing = OutlinePicture::render(file, QSize(100, 50), 1.0, Qt::transparent);
        QCOMPARE(overNothing.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(overNothing.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(overNothing.pixelColor(25, 25), QColor(0xE1E1E1));
    }

    void unusableFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not xml") << QByteArray("{\"map\": true}");
        QTest::newRow("no view box") << QByteArray("<svg><path d='M0 0 L1 1 z'/></svg>");
        QTest::newRow("bad view box") << QByteArray("<svg viewBox='0 0 ten 5'><path d='M0 0 L1 1 z'/></svg>");
        QTest::newRow("cut short") << QByteArray("<svg viewBox='0 0 10 5'><path d='M0 0 L1 1 z'/>");
        QTest::newRow("not svg") << QByteArray("<html viewBox='0 0 10 5'></html>");
    }

    void unusableFiles()
    {
        QFETCH(QByteArray, text);
        const QString file = writeSvg(QString::fromLatin1(QTest::currentDataTag()) + ".svg", text);
        QVERIFY(OutlinePicture::render(file, QSize(100, 50), 1.0, Qt::white).isNull());
        QVERIFY(OutlinePicture::render(m_dir.filePath("missing.svg"), QSize(100, 50), 1.0, Qt::white).isNull());
    }

    // The shipped map is read whole: every country is drawn.
    void worldMap()
    {
        QTest::failOnWarning(QRegularExpression("."));
        const QImage map = OutlinePicture::render(AppIcon::resourcePath(AppIcons::worldMap().path()), QSize(1010, 666),
                                                  1.0, Qt::white);
        QCOMPARE(map.size(), QSize(1010, 666));
        QCOMPARE(map.pixelColor(10, 10), QColor(Qt::white));  // the sea
        QCOMPARE(map.pixelColor(800, 200), QColor(0xE1E1E1)); // Siberia
    }
};

QTEST_MAIN(TestOutlinePicture)
#include "test_outline_picture.moc"
