// Where a floating card opens: the header menu and the filter dropdown share one rule.

#include "ui_kit/menu/menu_placement.h"

#include <QTest>

using namespace corvane::ui;

// Checks in two steps where a floating card lands. placeMenu turns an anchor rectangle, the window
// size and the metrics for one kind of card into margins and an alignment, and place() turns those
// and the card's real size into a rectangle. Each data row states the expected result of both
// steps, so a failure shows which of them went wrong. The metatype declaration comes first because
// std::optional<QRect> can be a test data column only once Qt knows the type.
Q_DECLARE_METATYPE(std::optional<QRect>)

class TestMenuPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void places_data()
    {
        QTest::addColumn<std::optional<QRect>>("anchor");
        QTest::addColumn<bool>("dropdown");
        QTest::addColumn<QMargins>("margin");
        // Alignment inside the margins: -1 is the left edge, 0 the centre and 1 the right edge.
        // The y column works the same way from top to bottom.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The card's rectangle in a 1300 × 800 window for a 200 × 150 menu or a 240 × 300 dropdown.
        QTest::addColumn<QRect>("card");

        QTest::newRow("header: 10 below the user block, left edge at its centre - 100")
            << std::optional<QRect>(QRect(1000, 16, 250, 44)) << false << QMargins(1025, 70, 8, 10) << -1 << -1
            << QRect(1025, 70, 200, 150);
        // The anchor's centre is 1240, so a left edge at 1140 would put the card's right edge at
        // 1340, outside the window. Aligned right, the card starts at 1300 - 8 - 200 = 1092.
        QTest::newRow("menu near the right edge: pinned 8 from it")
            << std::optional<QRect>(QRect(1200, 16, 80, 44)) << false << QMargins(8, 70, 8, 10) << 1 << -1
            << QRect(1092, 70, 200, 150);
        QTest::newRow("dropdown near the right edge: pinned 12 from it")
            << std::optional<QRect>(QRect(1150, 200, 140, 32)) << true << QMargins(12, 236, 12, 4) << 1 << -1
            << QRect(1048, 236, 240, 300);
        QTest::newRow("dropdown centred under its field")
            << std::optional<QRect>(QRect(300, 100, 160, 32)) << true << QMargins(260, 136, 12, 4) << -1 << -1
            << QRect(260, 136, 240, 300);
        QTest::newRow("anchor low in the window: at the bottom, 10 above the edge")
            << std::optional<QRect>(QRect(100, 700, 120, 40)) << false << QMargins(60, 10, 8, 10) << -1 << 1
            << QRect(60, 640, 200, 150);
        // Aligned to the bottom, the card starts at 800 - 4 - 300 = 496 and therefore covers its
        // field, which spans 600 to 632.
        QTest::newRow("dropdown low in the window: upwards, 4 above the edge")
            << std::optional<QRect>(QRect(100, 600, 120, 32)) << true << QMargins(40, 4, 12, 4) << -1 << 1
            << QRect(40, 496, 240, 300);
        QTest::newRow("near the left edge: kept 8 from it")
            << std::optional<QRect>(QRect(0, 100, 40, 20)) << false << QMargins(8, 130, 8, 10) << -1 << -1
            << QRect(8, 130, 200, 150);
        QTest::newRow("room above and below: from the top of the window")
            << std::optional<QRect>(QRect(500, 400, 100, 40)) << false << QMargins(450, 10, 8, 10) << -1 << -1
            << QRect(450, 10, 200, 150);
        QTest::newRow("anchor not laid out: centred")
            << std::optional<QRect>() << false << QMargins() << 0 << 0 << QRect(550, 325, 200, 150);
    }

    void places()
    {
        QFETCH(std::optional<QRect>, anchor);
        QFETCH(bool, dropdown);
        QFETCH(QMargins, margin);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QRect, card);
        const QSize window(1300, 800);
        const MenuCardMetrics metrics = dropdown ? MenuCardMetrics::filterDropdown() : MenuCardMetrics::headerMenu();
        // No card size is passed here, so the margins and alignment must come from the anchor, the
        // window and the metrics alone.
        const MenuPlacement placement = placeMenu(anchor, window, metrics);
        QCOMPARE(placement.margin, margin);
        QCOMPARE(placement.x, x);
        QCOMPARE(placement.y, y);
        QCOMPARE(placement.place(dropdown ? QSize(240, 300) : QSize(200, 150), window), card);
    }
};

QTEST_MAIN(TestMenuPlacement)
#include "test_menu_placement.moc"
