// The side bar: when it collapses by itself, and how its parts follow the controller.

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/side_bar/app_side_bar.h"
#include "ui_kit/side_bar/side_bar_auto_collapse.h"
#include "ui_kit/side_bar/side_bar_controller.h"
#include "ui_kit/side_bar/side_bar_list_item.h"
#include "ui_kit/side_bar/side_bar_scaffold.h"
#include "ui_kit/side_bar/side_bar_toggle_button.h"

#include <QTest>
#include <QVariantAnimation>

using namespace corvane::ui;

// Tests the automatic collapse rule alone, then the scaffold and the list entries around a
// SideBarController. The rule is a small state machine: it compares each new window width with a
// reference it may have kept from an earlier call, so the order of calls matters. In the other
// tests the controller is the shared state: activating the toggle or an entry changes it, and the
// bar's width, the content's position, the arrow's rotation and the selection follow.
class TestSideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row: an optional reference already recorded, the next window width (physical pixels),
    // whether the bar is expanded, whether it collapses, and the reference kept afterwards.
    void autoCollapse_data()
    {
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("collapses");
        QTest::addColumn<int>("recordedAfter");
        // In both width columns -1 means no reference.
        QTest::newRow("first change only records") << -1 << 1600 << true << false << 1600;
        // Once the bar collapses the reference is dropped, so the next change starts afresh.
        QTest::newRow("1600 to 1580 with a reference collapses") << 1600 << 1580 << true << true << -1;
        // The reference stays at 1600 and does not move to 1592, so small steps are not forgotten.
        QTest::newRow("an 8 px shrink keeps the reference") << 1600 << 1592 << true << false << 1600;
        QTest::newRow("growing never expands or collapses") << 1600 << 1700 << true << false << -1;
        QTest::newRow("at least 2460 px never collapses") << 3000 << 2470 << true << false << -1;
        QTest::newRow("a collapsed bar stays as it is") << 1600 << 1500 << false << false << -1;
    }
    void autoCollapse()
    {
        QFETCH(int, recorded);
        QFETCH(int, next);
        QFETCH(bool, expanded);
        QFETCH(bool, collapses);
        QFETCH(int, recordedAfter);
        SideBarAutoCollapse rule(246);
        // The reference is set up through the rule's own method, with the same expanded flag as
        // the tested call, and this first call must never collapse the bar.
        if (recorded > 0)
            QVERIFY(!rule.onWindowMetricsChanged(QSize(recorded, 800), expanded));
        QCOMPARE(rule.onWindowMetricsChanged(QSize(next, 800), expanded), collapses);
        // Presence is compared first, so the width is read only when a reference exists.
        QCOMPARE(rule.recordedSize().has_value(), recordedAfter > 0);
        if (recordedAfter > 0)
            QCOMPARE(rule.recordedSize()->width(), recordedAfter);
    }

    void toggleAnimatesWidthAndTellsOwner()
    {
        // Declared before the scaffold because the scaffold's callback writes to it by reference.
        QList<bool> told;
        auto *content = new QWidget;
        SideBarScaffold scaffold(
            SideBarConfigs::app(),
            {SideBarItem{QStringLiteral("General"), AppIcons::person(), {}},
             SideBarItem{QStringLiteral("My devices"), AppIcons::computer(), {}}},
            0, true, [&told](bool v) { told.append(v); }, content);
        scaffold.resize(1300, 700);
        QCOMPARE(scaffold.controller()->currentWidth(), 246.0);
        QCOMPARE(content->geometry().left(), 246);
        QCOMPARE(scaffold.toggleButton()->rotationTurns(), 0.0);

        scaffold.toggleButton()->gestureArea().activate();
        // The owner hears of the collapse at once, while the width is still animating.
        QCOMPARE(told, QList<bool>{false});
        auto &width = scaffold.controller()->widthController();
        QVERIFY(width.isAnimating());
        QCOMPARE(width.animation()->duration(), SideBarController::durationMs);
        // Jumps to the end of the animation, so the final geometry can be checked without waiting
        // for timers.
        width.animation()->setCurrentTime(SideBarController::durationMs);
        QCOMPARE(scaffold.controller()->currentWidth(), 66.0);
        QCOMPARE(content->geometry().left(), 66);
        QCOMPARE(scaffold.toggleButton()->rotationTurns(), 0.5);
        // The toggle stays centred on the bar's edge.
        const QRect toggle = scaffold.toggleButton()->geometry();
        // QRect::center() rounds down for even widths: a toggle 24 wide that starts at 54 has its
        // centre reported as 65, although its middle lies on 66.
        QCOMPARE(toggle.center().x() + 1, 66);

        // The owner hands a new state back: no second call of the callback.
        scaffold.rebuild({SideBarItem{QStringLiteral("General"), AppIcons::person(), {}}}, 0, true);
        // Only the user's toggle is reported. If rebuild called back as well, an owner that
        // rebuilds in the callback could loop.
        QCOMPARE(told.size(), 1);
        QCOMPARE(scaffold.sideBar()->items().size(), 1);
    }

    void tapSelectsEntry()
    {
        int tapped = -1;
        // Both entries keep a pointer to this controller, so it is declared first and destroyed
        // last. It starts with index 0 selected.
        SideBarController controller(SideBarConfigs::app(), true, 0, {});
        SideBarListItem first(SideBarItem{QStringLiteral("General"), AppIcons::person(), [&] { tapped = 0; }}, 0,
                              &controller);
        SideBarListItem second(SideBarItem{QStringLiteral("My devices"), AppIcons::computer(), [&] { tapped = 1; }}, 1,
                               &controller);
        QVERIFY(first.isSelected());
        second.gestureArea().activate();
        QCOMPARE(tapped, 1);
        // The selection lives in the controller, so activating one entry also deselects the other
        // without the two knowing each other.
        QVERIFY(second.isSelected());
        QVERIFY(!first.isSelected());
        QVERIFY(second.gestureArea().isChecked());
    }
};

QTEST_MAIN(TestSideBar)
#include "test_side_bar.moc"
