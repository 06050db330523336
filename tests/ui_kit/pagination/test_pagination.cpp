// The pagination control: which page items show, how a page change is clamped and reported, the
// go-to-page field, and what assistive technology reads.

#include "core/localization/app_localization.h"
#include "data/mappers/pagination_data_mapper.h"
#include "protocol/entities/common.h"
#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/app_text_field.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/pagination/page_button.h"
#include "ui_kit/pagination/page_items.h"
#include "ui_kit/pagination/pagination_widget.h"
#include "ui_kit/pagination/select_page_input_widget.h"
#include "ui_kit/pagination/widget_join.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {

// "1 2 … 8": the items as the control lays them out.
QString itemsText(const QList<std::optional<int>> &items)
{
    // An item without a value is a filler. An empty list gives an empty string, which is what the
    // row for 0 pages expects.
    QStringList parts;
    for (const auto &item : items)
        parts << (item ? QString::number(*item) : QStringLiteral("…"));
    return parts.join(QLatin1Char(' '));
}

// Holds a shown control and the pages it has reported, in order. The list is declared before the
// widget so that it exists before the callback can run and outlives the widget that uses it. The
// callback captures this, so a Fixture has to stay where it was constructed.
struct Fixture
{
    QList<int> reported;
    PaginationWidget widget;

    Fixture(int current, int total)
        : widget(
              current, total, [this](int page) { reported << page; }, QStringLiteral("Go to page"))
    {
        widget.show();
    }

    void submit(const QString &typed)
    {
        // Needs a control with at least one page: with none, pageInput() is null. An empty string
        // types nothing, so only Return reaches the field.
        QLineEdit *edit = widget.pageInput()->field()->lineEdit();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace

// Each test builds its own control, drives it through changePage, the field or mouse clicks, and
// compares the current page with the reports collected by the callback. Reports accumulate within
// a Fixture, so a test that needs a fresh list builds a second one.
class TestPagination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests. controlsAreNamed later reads English labels and an
    // accessible role, so both the texts and the kit's accessibility support are set up before any
    // control is built.
    void initTestCase()
    {
        installKitAccessibility();
        QVERIFY(AppLocalization::init());
    }

    // Up to 7 pages are all listed. Beyond that, currents 1 to 4 show the first six pages and the
    // last one, the final four currents show page 1 and the last six, and those between show two
    // neighbours on either side, framed by page 1 and the last page.
    void pageItems_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("expected");
        const QString firstSix = QStringLiteral("1 2 3 4 5 6 … 20");
        QTest::newRow("5/3") << 5 << 3 << QStringLiteral("1 2 3 4 5");
        QTest::newRow("7/7") << 7 << 7 << QStringLiteral("1 2 3 4 5 6 7");
        QTest::newRow("8/1") << 8 << 1 << QStringLiteral("1 2 3 4 5 6 … 8");
        QTest::newRow("8/4") << 8 << 4 << QStringLiteral("1 2 3 4 5 6 … 8");
        // With 8 pages the two end layouts meet: page 4 still uses the first one and page 5
        // already uses the second, so the layout with two fillers never occurs.
        QTest::newRow("8/5") << 8 << 5 << QStringLiteral("1 … 3 4 5 6 7 8");
        QTest::newRow("8/8") << 8 << 8 << QStringLiteral("1 … 3 4 5 6 7 8");
        // The smallest total with a middle layout. The first filler stands for page 2 alone and
        // the second for page 8 alone.
        QTest::newRow("9/5") << 9 << 5 << QStringLiteral("1 … 3 4 5 6 7 … 9");
        for (int a = 1; a <= 4; ++a)
            QTest::newRow(qPrintable(QStringLiteral("20/%1").arg(a))) << 20 << a << firstSix;
        QTest::newRow("20/5") << 20 << 5 << QStringLiteral("1 … 3 4 5 6 7 … 20");
        QTest::newRow("20/10") << 20 << 10 << QStringLiteral("1 … 8 9 10 11 12 … 20");
        QTest::newRow("20/16: the last filler stands for 19 alone")
            << 20 << 16 << QStringLiteral("1 … 14 15 16 17 18 … 20");
        // The last six pages are fixed from here on: 17 is 20 - 3, the first current whose window
        // would otherwise run up to page 19.
        for (int a = 17; a <= 20; ++a)
            QTest::newRow(qPrintable(QStringLiteral("20/%1").arg(a)))
                << 20 << a << QStringLiteral("1 … 15 16 17 18 19 20");
        QTest::newRow("0 pages") << 0 << 1 << QString();
    }

    void pageItems()
    {
        QFETCH(int, total);
        QFETCH(int, current);
        QFETCH(QString, expected);
        const auto items = ui::pageItems(total, current);
        QCOMPARE(itemsText(items), expected);
        // With 0 pages the current page is still 1 but no item can show it, so the check applies
        // only to a current page that exists.
        if (current <= total)
            QVERIFY(items.contains(current));
    }

    // Every control asks for a page through the same rule: clamp, then report only a change.
    void changePageClampsAndReportsChanges_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expectedCurrent");
        QTest::addColumn<QList<int>>("expectedReports");
        QTest::newRow("inside") << 3 << 5 << 5 << QList<int>{5};
        QTest::newRow("below 1") << 3 << -4 << 1 << QList<int>{1};
        QTest::newRow("past the end") << 3 << 99 << 12 << QList<int>{12};
        QTest::newRow("the current page") << 3 << 3 << 3 << QList<int>{};
        // The comparison is made after clamping: 40 becomes 12, which is already current, so
        // nothing is reported.
        QTest::newRow("clamped onto the current page") << 12 << 40 << 12 << QList<int>{};
    }

    void changePageClampsAndReportsChanges()
    {
        QFETCH(int, current);
        QFETCH(int, requested);
        QFETCH(int, expectedCurrent);
        QFETCH(QList<int>, expectedReports);
        // All rows use 12 pages, which is why 99 and 40 both end at 12.
        Fixture f(current, 12);
        f.widget.changePage(requested);
        QCOMPARE(f.widget.currentPage(), expectedCurrent);
        QCOMPARE(f.reported, expectedReports);
    }

    void goToPage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("expectedReports");
        // Typed numbers follow the same clamp as changePage: 0 becomes 1, which is a change from
        // page 5 but none from page 1, as the next row shows.
        QTest::newRow("0 selects page 1") << 5 << QStringLiteral("0") << QList<int>{1};
        QTest::newRow("0 on page 1 does nothing") << 1 << QStringLiteral("0") << QList<int>{};
        QTest::newRow("999 of 12 selects 12") << 5 << QStringLiteral("999") << QList<int>{12};
        // The digits do not fit in an int, yet the result has to be the last page, not a wrapped
        // value or no page at all.
        QTest::newRow("a number too large for an int lands on 12")
            << 5 << QStringLiteral("99999999999999") << QList<int>{12};
        QTest::newRow("the current page does nothing") << 5 << QStringLiteral("5") << QList<int>{};
        QTest::newRow("empty only clears") << 5 << QString() << QList<int>{};
        // None of these characters enters the field, so Return finds it empty and reports nothing.
        // In the next row only the 7 of x7y gets in.
        QTest::newRow("non-digits are refused") << 5 << QStringLiteral("a-b.") << QList<int>{};
        QTest::newRow("digits among others are kept") << 5 << QStringLiteral("x7y") << QList<int>{7};
    }

    void goToPage()
    {
        QFETCH(int, current);
        QFETCH(QString, typed);
        QFETCH(QList<int>, expectedReports);
        Fixture f(current, 12);
        f.submit(typed);
        QCOMPARE(f.reported, expectedReports);
        // The field is empty after every submit, including those that report nothing.
        QCOMPARE(f.widget.pageInput()->field()->text(), QString());
    }

    void previousAndNextFollowTheEnds_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("previousEnabled");
        QTest::addColumn<bool>("nextEnabled");
        QTest::newRow("first page") << 1 << 9 << false << true;
        QTest::newRow("middle") << 5 << 9 << true << true;
        QTest::newRow("last page") << 9 << 9 << true << false;
        QTest::newRow("one page") << 1 << 1 << false << false;
        // The current page stays 1 when there are no pages, so neither arrow may lead anywhere.
        QTest::newRow("no pages") << 1 << 0 << false << false;
    }

    void previousAndNextFollowTheEnds()
    {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(bool, previousEnabled);
        QFETCH(bool, nextEnabled);
        Fixture f(current, total);
        // Both arrows are checked before the first click, because moving back from the last page
        // would enable the next arrow.
        QCOMPARE(f.widget.previousButton()->gestureArea().isInteractive(), previousEnabled);
        QCOMPARE(f.widget.nextButton()->gestureArea().isInteractive(), nextEnabled);
        // A disabled arrow ignores a click; an enabled one moves by one page.
        QTest::mouseClick(f.widget.previousButton(), Qt::LeftButton);
        QCOMPARE(f.reported, previousEnabled ? QList<int>{current - 1} : QList<int>{});
        // A second control starts from the same page. On 5 of 9 the first one has already moved to
        // 4, so its next arrow would lead to 5 and not to the expected 6.
        Fixture g(current, total);
        QTest::mouseClick(g.widget.nextButton(), Qt::LeftButton);
        QCOMPARE(g.reported, nextEnabled ? QList<int>{current + 1} : QList<int>{});
    }

    // The server's page count enters as a 64-bit number. Whatever it claims, the control is built
    // from a handful of items (the old loop over every page never ended for 2^31 - 1), the ends
    // stay reachable, and the field hands over only pages that exist.
    void pageCountFromTheServer_data()
    {
        QTest::addColumn<qint64>("wireTotal");
        QTest::addColumn<int>("shownTotal");
        QTest::newRow("0") << qint64(0) << 0;
        QTest::newRow("1") << qint64(1) << 1;
        // The largest count an int can hold passes through unchanged; larger ones, such as 2^53 in
        // the next row, are reduced to it, and negative ones become 0.
        QTest::newRow("2^31 - 1") << qint64(std::numeric_limits<int>::max()) << std::numeric_limits<int>::max();
        // The cast comes before the shift because shifting a 32-bit int by 53 bits is undefined.
        QTest::newRow("2^53") << (qint64(1) << 53) << std::numeric_limits<int>::max();
        QTest::newRow("negative") << qint64(-5) << 0;
    }

    void pageCountFromTheServer()
    {
        QFETCH(qint64, wireTotal);
        QFETCH(int, shownTotal);
        protocol::PaginationData wire;
        wire.page = 1;
        wire.totalPages = wireTotal;
        wire.totalCount = wireTotal;
        wire.countPerPage = 20;
        const domain::PaginationData data = PaginationDataMapper::fromEntity(wire);
        QCOMPARE(data.totalPages, shownTotal);

        // Tests both ends of the range. For 0 and 1 pages both values are 1, so the same case
        // simply runs twice.
        for (int current : {1, std::max(1, shownTotal)}) {
            Fixture f(current, data.totalPages);
            const QList<std::optional<int>> items = ui::pageItems(data.totalPages, current);
            // The longest layout has nine items: page 1, a filler, five pages around the current
            // one, a filler and the last page.
            QVERIFY(items.size() <= 9);
            QCOMPARE(f.widget.itemWidgets().size(), items.size());
            // first() and last() need a list that is not empty, and with no pages there are no
            // items.
            if (shownTotal == 0)
                continue;
            QCOMPARE(items.first(), std::optional(1));
            QCOMPARE(items.last(), std::optional(shownTotal));
            QVERIFY(items.contains(current));
            QCOMPARE(f.widget.nextButton()->gestureArea().isInteractive(), current < shownTotal);
        }

        // Without pages the control has no field, so submit() would have nothing to type into.
        if (shownTotal == 0)
            return;
        Fixture f(1, data.totalPages);
        // One past the last page, and a number no page count reaches, land on the last page.
        f.submit(QString::number(qint64(shownTotal) + 1));
        // Too large even for 64 bits. In the submit before it, the cast to qint64 keeps adding 1
        // to the largest int from overflowing.
        f.submit(QStringLiteral("99999999999999999999999"));
        // Both submits clamp to the last page, so only the first one is a change and gets
        // reported. With a single page the control is already there and neither is.
        const QList<int> expected = shownTotal == 1 ? QList<int>{} : QList<int>{shownTotal};
        QCOMPARE(f.reported, expected);
        QCOMPARE(f.widget.currentPage(), shownTotal);
    }

    void zeroPagesShowNoLabelAndNoInput()
    {
        Fixture f(1, 0);
        QCOMPARE(f.widget.pageInput(), nullptr);
        QCOMPARE(f.widget.goToPageLabel(), nullptr);
        // Searches the widget tree as well, since a null accessor alone would not prove that the
        // field is gone.
        QVERIFY(f.widget.findChildren<AppTextField *>().isEmpty());
        QVERIFY(f.widget.itemWidgets().isEmpty());
        // The owner's rebuild with pages brings them back, and taking them away again removes them.
        f.widget.setPages(1, 3);
        QVERIFY(f.widget.pageInput());
        QVERIFY(!f.widget.pageInput()->field()->isReadOnly());
        // Going back to 0 pages has to reset the accessor too, or callers would keep a pointer to
        // a removed field.
        f.widget.setPages(1, 0);
        QCOMPARE(f.widget.pageInput(), nullptr);
    }

    void readOnlyFieldAtZeroTotal()
    {
        QList<int> submitted;
        // Built on its own because PaginationWidget creates no field when there are no pages.
        SelectPageInputWidget input(
            0, [&](int page) { submitted << page; }, QStringLiteral("Go to page"));
        QVERIFY(input.field()->isReadOnly());
        QTest::keyClicks(input.field()->lineEdit(), QStringLiteral("3"));
        QCOMPARE(input.field()->text(), QString());
    }

    // A tap on a page button shows the new page at once and reports it.
    void tapSelectsAndRedraws()
    {
        Fixture f(1, 20);
        QWidget *three = nullptr;
        // The items also include fillers, which are not page buttons; the cast gives null for
        // those and the loop passes over them.
        for (QWidget *w : f.widget.itemWidgets()) {
            if (auto *b = qobject_cast<PageButton *>(w); b && b->page() == 3)
                three = b;
        }
        QVERIFY(three);
        QTest::mouseClick(three, Qt::LeftButton);
        QCOMPARE(f.reported, QList<int>{3});
        QCOMPARE(f.widget.currentPage(), 3);
        QTest::mouseClick(f.widget.nextButton(), Qt::LeftButton);
        // The second report is 4 because the arrow counts from the page the tap selected, not from
        // the page the control was built with. The extra parentheses keep the comma in the list
        // from splitting the macro's arguments.
        QCOMPARE(f.reported, (QList<int>{3, 4}));
        // Counting is needed because the loop alone would also pass if no button were selected.
        int selected = 0;
        for (QWidget *w : f.widget.itemWidgets()) {
            if (auto *b = qobject_cast<PageButton *>(w); b && b->isSelected()) {
                QCOMPARE(b->page(), 4);
                ++selected;
            }
        }
        QCOMPARE(selected, 1);
    }

    void controlsAreNamed()
    {
        Fixture f(2, 9);
        QCOMPARE(f.widget.previousButton()->accessibleName(), QStringLiteral("Previous page"));
        QCOMPARE(f.widget.nextButton()->accessibleName(), QStringLiteral("Next page"));
        QStringList names;
        for (QWidget *w : f.widget.itemWidgets())
            names << w->accessibleName();
        QCOMPARE(names.first(), QStringLiteral("Page 1"));
        QVERIFY(names.contains(QStringLiteral("Page 3")));
        QCOMPARE(f.widget.pageInput()->field()->lineEdit()->accessibleName(), QStringLiteral("Go to page"));
        // Page 2 of 9 gives 1 2 3 4 5 6 … 9, so index 1 is the button for page 2. Its role and
        // name are read through QAccessible, the way assistive technology gets them.
        QAccessibleInterface *page2 = QAccessible::queryAccessibleInterface(f.widget.itemWidgets().at(1));
        QVERIFY(page2);
        QCOMPARE(page2->role(), QAccessible::Button);
        QCOMPARE(page2->text(QAccessible::Name), QStringLiteral("Page 2"));
    }

    // For n widgets, n above 0, the layout holds n + n - 1 items: three widgets and two gaps make
    // 5.
    void widgetJoinPutsGapsBetweenNeighboursOnly_data()
    {
        QTest::addColumn<int>("widgets");
        QTest::addColumn<int>("layoutItems");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one: no gap") << 1 << 1;
        QTest::newRow("three: two gaps") << 3 << 5;
    }

    void widgetJoinPutsGapsBetweenNeighboursOnly()
    {
        QFETCH(int, widgets);
        QFETCH(int, layoutItems);
        QWidget host;
        auto *row = new QHBoxLayout(&host);
        QList<QWidget *> list;
        for (int i = 0; i < widgets; ++i)
            list << new QWidget(&host);
        widgetJoin(row, list);
        QCOMPARE(row->count(), layoutItems);
        // Gaps sit at the odd positions, each 4 wide. With no widgets or one the loop does not
        // run, and the count above is the whole check.
        for (int i = 1; i < row->count(); i += 2)
            QCOMPARE(row->itemAt(i)->spacerItem()->sizeHint().width(), 4);
    }
};

QTEST_MAIN(TestPagination)
#include "test_pagination.moc"
