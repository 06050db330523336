// The date range picker: range picks, OK and Cancel, the keyboard, the names of the day cells, and
// the dialog route's answer.

#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/painted_button.h"
#include "ui_kit/dates/app_calendar_date_picker.h"
#include "ui_kit/dates/app_calender_date_picker_widget.h"
#include "ui_kit/dates/calendar_month_grid.h"
#include "ui_kit/dates/date_range_selection.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using namespace corvane;
using namespace corvane::ui;

// Drives the picker card with simulated clicks and keys, mostly in March 2024, and reads back the
// selection, the focused day, the shown month and the answer given to the callback. Each test
// builds its own Fixture, which shows the card and records that answer. Days are clicked through
// the rectangles the grid reports, so the month that holds a day has to be on show before it is
// clicked. This declaration lets the optional list of dates travel through a test data column.
Q_DECLARE_METATYPE(std::optional<QList<QDate>>)

namespace {

QDate march(int day)
{
    return QDate(2024, 3, day);
}

struct Fixture
{
    // The outer optional says whether the callback ran at all, the inner one is its answer: a list
    // after OK, no value after Cancel. It is declared before the card because the card's callback
    // writes to it, so it is built first and destroyed last.
    std::optional<std::optional<QList<QDate>>> result;
    AppCalenderDatePickerWidget card;

    explicit Fixture(const QList<QDate> &initial = {})
        : card(initial, [this](std::optional<QList<QDate>> r) { result = r; })
    {
        card.resize(400, card.sizeHint().height());
        card.show();
        // The tests click days of March 2024, so the grid is moved there whatever today's date is.
        card.grid()->showMonth(march(1));
    }

    void click(QDate day) { QTest::mouseClick(card.grid(), Qt::LeftButton, {}, card.grid()->dayRect(day).center()); }
};

} // namespace

class TestDatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Titles and day names are compared as literal English text, so the result must not depend
        // on the computer's language.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(AppLocalization::init());
    }

    void rangeSelection_data()
    {
        QTest::addColumn<QList<QDate>>("picks");
        QTest::addColumn<QList<QDate>>("expected");
        QTest::newRow("one pick: the start") << QList<QDate>{march(10)} << QList<QDate>{march(10)};
        QTest::newRow("10 then 2 March: 2 to 10")
            << QList<QDate>{march(10), march(2)} << QList<QDate>{march(2), march(10)};
        QTest::newRow("the start again: a one-day range")
            << QList<QDate>{march(5), march(5)} << QList<QDate>{march(5), march(5)};
        QTest::newRow("a third pick starts anew")
            << QList<QDate>{march(2), march(10), march(20)} << QList<QDate>{march(20)};
    }

    void rangeSelection()
    {
        QFETCH(QList<QDate>, picks);
        QFETCH(QList<QDate>, expected);
        Fixture f;
        for (const QDate &d : picks)
            f.click(d);
        // Read straight from the card without pressing OK. Here a day picked twice is still listed
        // twice, as start and end.
        QCOMPARE(f.card.selectedDates(), expected);
    }

    void okAndCancel_data()
    {
        QTest::addColumn<QList<QDate>>("initial");
        QTest::addColumn<QList<QDate>>("picks");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<std::optional<QList<QDate>>>("expected");
        QTest::newRow("OK after one click: one date")
            << QList<QDate>{} << QList<QDate>{march(7)} << true << std::optional<QList<QDate>>(QList<QDate>{march(7)});
        QTest::newRow("OK with a range: both ends") << QList<QDate>{} << QList<QDate>{march(9), march(4)} << true
                                                    << std::optional<QList<QDate>>(QList<QDate>{march(4), march(9)});
        // The same two clicks leave 5 March twice in the card's selection, but the answer given on
        // OK holds it once.
        QTest::newRow("OK on a one-day range: the day once")
            << QList<QDate>{} << QList<QDate>{march(5), march(5)} << true
            << std::optional<QList<QDate>>(QList<QDate>{march(5)});
        QTest::newRow("OK with nothing: an empty list")
            << QList<QDate>{} << QList<QDate>{} << true << std::optional<QList<QDate>>(QList<QDate>{});
        // The initial range is 1 to 3 March and the clicks pick 12 and 14. Cancel must answer with
        // no value, which differs from the empty list that OK gives when nothing is picked.
        QTest::newRow("Cancel after clicks: nothing")
            << QList<QDate>{march(1), march(3)} << QList<QDate>{march(12), march(14)} << false
            << std::optional<QList<QDate>>();
    }

    void okAndCancel()
    {
        QFETCH(QList<QDate>, initial);
        QFETCH(QList<QDate>, picks);
        QFETCH(bool, ok);
        QFETCH(std::optional<QList<QDate>>, expected);
        Fixture f(initial);
        for (const QDate &d : picks)
            f.click(d);
        QTest::mouseClick(ok ? f.card.okButton() : f.card.cancelButton(), Qt::LeftButton);
        // Checked before the dereference below: it separates a callback that never ran from one
        // that answered with no value.
        QVERIFY(f.result.has_value());
        QCOMPARE(*f.result, expected);
        // Cancel also puts the card itself back to the dates it was opened with, dropping the
        // clicks.
        if (!ok)
            QCOMPARE(f.card.selectedDates(), initial);
    }

    void cleanedDropsRepeatsAndInvalidDays()
    {
        // The first occurrence of each valid day is kept in its place and nothing is sorted, so 2
        // March stays ahead of 1 March.
        QCOMPARE(DateRangeSelection::cleaned({march(2), QDate(), march(2), march(1), march(2)}),
                 (QList<QDate>{march(2), march(1)}));
    }

    void buttonsAndTitle()
    {
        Fixture f;
        QCOMPARE(f.card.okButton()->label(), QStringLiteral("OK"));
        QCOMPARE(f.card.cancelButton()->label(), QStringLiteral("CANCEL"));
        QCOMPARE(f.card.title()->text(), QStringLiteral("March 2024"));
        QTest::mouseClick(f.card.nextMonthButton(), Qt::LeftButton);
        QCOMPARE(f.card.title()->text(), QStringLiteral("April 2024"));
        QCOMPARE(f.card.previousMonthButton()->accessibleName(), QStringLiteral("Previous month"));
    }

    // Weeks start on Monday: 1 March 2024 is a Friday, in the fifth column of the first row.
    void weeksStartOnMonday()
    {
        Fixture f;
        const QRect first = f.card.grid()->dayRect(march(1));
        const QRect monday = f.card.grid()->dayRect(march(4));
        // Day rectangles are in the grid's own coordinates, so the first week starts at top 0 and
        // the Monday column at left 0.
        QCOMPARE(first.top(), 0);
        QCOMPARE(monday.left(), 0);
        QVERIFY(monday.top() > first.top());
        QCOMPARE(f.card.grid()->dayAt(first.center()), march(1));
    }

    void keyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QDate>("focused");
        QTest::addColumn<QList<QDate>>("selected");
        // Starting from the 15th: Right gives 16, Down adds a week for 23, Left gives 22. Moving
        // the focus picks nothing.
        QTest::newRow("arrows move by a day and a week")
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Left} << march(22) << QList<QDate>{};
        QTest::newRow("Page Down changes month")
            << QList<int>{Qt::Key_PageDown} << QDate(2024, 4, 15) << QList<QDate>{};
        QTest::newRow("Page Up changes month") << QList<int>{Qt::Key_PageUp} << QDate(2024, 2, 15) << QList<QDate>{};
        // Return picks the focused 15th, Up moves to the 8th and Space picks it. The earlier day
        // becomes the start, so the selection reads 8 to 15.
        QTest::newRow("Enter and Space pick a range")
            << QList<int>{Qt::Key_Return, Qt::Key_Up, Qt::Key_Space} << march(8) << QList<QDate>{march(8), march(15)};
    }

    void keyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QDate, focused);
        QFETCH(QList<QDate>, selected);
        Fixture f;
        f.card.grid()->setFocusedDay(march(15));
        for (int key : keys)
            QTest::keyClick(f.card.grid(), Qt::Key(key));
        QCOMPARE(f.card.grid()->focusedDay(), focused);
        // The shown month has to follow the focused day, so after Page Down from 15 March it is
        // April.
        QCOMPARE(f.card.grid()->month(), QDate(focused.year(), focused.month(), 1));
        QCOMPARE(f.card.selectedDates(), selected);
    }

    void escapeCancels()
    {
        Fixture f({march(1)});
        f.click(march(20));
        // The key goes to the grid rather than to the card, and must still end in the same answer
        // as the Cancel button.
        QTest::keyClick(f.card.grid(), Qt::Key_Escape);
        QVERIFY(f.result.has_value());
        QCOMPARE(*f.result, std::optional<QList<QDate>>());
    }

    void dayCellsAreNamedByTheirDate()
    {
        Fixture f({march(5)});
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f.card.grid());
        QVERIFY(grid);
        // One accessible child for each day of March. Child indexes start at 0, so a day sits at
        // its number minus one: child 4 is the 5th and child 9 is the 10th.
        QCOMPARE(grid->childCount(), 31);
        QAccessibleInterface *fifth = grid->child(4);
        QVERIFY(fifth);
        QCOMPARE(fifth->text(QAccessible::Name), QStringLiteral("Tuesday, March 5, 2024"));
        QVERIFY(fifth->state().selected);
        QCOMPARE(grid->indexOfChild(fifth), 4);
        // "Press" picks the day like a click: 10 March ends the range that starts on the 5th.
        grid->child(9)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.card.selectedDates(), (QList<QDate>{march(5), march(10)}));
    }

    void outsideTheSelectableRangeNothingIsPicked()
    {
        Fixture f;
        // A month before the first selectable day can still be shown. Only its days are disabled.
        f.card.grid()->showMonth(QDate(1969, 12, 1));
        QCOMPARE(f.card.grid()->month(), QDate(1969, 12, 1));
        f.click(QDate(1969, 12, 31));
        QVERIFY(f.card.selectedDates().isEmpty());
        QVERIFY(f.card.grid()->dayWidget(QDate(1969, 12, 31)).isDisabled);
        // 1 January 1970 is the first day that can be picked, and it is asked for while December
        // 1969 is on show.
        QVERIFY(!f.card.grid()->dayWidget(QDate(1970, 1, 1)).isDisabled);
    }
};

QTEST_MAIN(TestDatePicker)
#include "test_date_picker.moc"
