// What the client draws when a picture's recording is not there or cannot be read: nothing, no
// crash, and one log line naming it however often it is asked for. The test carries resources of
// its own beside the client's: "zz", a flag whose recording is cut short, and an empty recording.
#include "ui_kit/controls/country_flag_widget.h"
#include "ui_kit/images/recorded_picture.h"
#include "ui_kit/theme/app_icon.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace corvane::ui;

namespace {
QStringList g_log;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log.append(message);
}

constexpr QRgb kBackground = 0xff123456;

// Every pixel of `image` inside `inner` is still the background.
bool untouched(const QImage &image, const QRect &inner)
{
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (image.pixel(x, y) != kBackground)
                return false;
    return true;
}
} // namespace

class TestRecordedPictureFaults : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_log.clear();
        qInstallMessageHandler(keepMessage);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void nothingDrawn_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("flagShown");
        QTest::newRow("a country code with no flag") << "qq"
                                                     << ""
                                                     << "no flag for the country code qq" << false;
        QTest::newRow("a recording cut short") << "zz"
                                               << "assets/visual/flags/zz.svg"
                                               << "assets/visual/flags/zz.svg not drawn" << true;
        QTest::newRow("an empty resource") << ""
                                           << "assets/visual/icons/empty.svg"
                                           << "assets/visual/icons/empty.svg not drawn" << false;
    }
    void nothingDrawn()
    {
        QFETCH(QString, country);
        QFETCH(QString, asset);
        QFETCH(QString, logged);
        QFETCH(bool, flagShown);

        for (qreal ratio : {1.0, 2.0}) {
            QImage canvas(QSize(40, 30) * ratio, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(kBackground);
            {
                QPainter p(&canvas);
                if (!country.isEmpty()) {
                    CountryFlagWidget widget(country, QSize(24, 18));
                    QCOMPARE(widget.hasFlag(), flagShown);
                    QCOMPARE(CountryFlagWidget::flagAsset(country), asset);
                    CountryFlagWidget::paintFlag(p, QRectF(8, 6, 24, 18), CountryFlagWidget::flagAsset(country));
                    // The widget paints itself the same way.
                    QCOMPARE(widget.grab().isNull(), !flagShown);
                }
                if (!asset.isEmpty()) {
                    QVERIFY(AppIcon(asset).pixmap(std::nullopt, 24, ratio).isNull());
                    QVERIFY(RecordedPicture::size(asset).isEmpty());
                    QVERIFY(RecordedPicture::render(asset, QSize(24, 18)).isNull());
                    AppIcon(asset).paint(p, QRectF(8, 6, 24, 18), Qt::red);
                }
            }
            // The flag's border may be drawn around its place; inside it nothing is.
            const QRect flagInside = QRectF(QPointF(10, 8) * ratio, QSizeF(20, 14) * ratio).toRect();
            QVERIFY(untouched(canvas, flagInside));
        }
        const qsizetype lines =
            std::count_if(g_log.cbegin(), g_log.cend(), [&](const QString &line) { return line.contains(logged); });
        QVERIFY2(lines == 1, qPrintable(g_log.join(u'\n')));
    }

    // The shipped recordings next to the damaged ones still draw.
    void goodRecordingStillDraws()
    {
        QVERIFY(CountryFlagWidget(QStringLiteral("de"), QSize(24, 18)).hasFlag());
        const QImage flag = RecordedPicture::render(QStringLiteral("assets/visual/flags/de.svg"), QSize(24, 18));
        QCOMPARE(flag.size(), QSize(24, 18));
        const QRgb top = flag.pixel(12, 1);
        QVERIFY(qAlpha(top) == 255 && qRed(top) + qGreen(top) + qBlue(top) < 8);
        QVERIFY(g_log.isEmpty());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestRecordedPictureFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recorded_picture_faults.moc"
