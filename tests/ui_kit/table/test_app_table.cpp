// The list screens' table: row colours by kind and position, the replacement that hides the rows,
// taps by pointer and keyboard, column widths, what assistive technology sees, and the page state.

#include "core/localization/app_localization.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/table/app_table_model.h"
#include "ui_kit/table/app_table_view.h"
#include "ui_kit/table/page_state.h"
#include "ui_kit/table/secure_status_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using namespace corvane::ui;

namespace {

// Exercises AppTable with a small row type of its own. devices() turns a pattern string into
// Device values, Fixture wraps each in a DeviceRow and hands the rows to the table, and the tests
// read the result back through the model, the view or the accessibility interfaces. Taps return
// through the row's callback into the fixture's list of names. Names are numbered from 0, so
// "Device 2" is the row with index 2.
struct Device
{
    QString name;
    bool insecure = false;
};

// A row kind as a screen would write one.
class DeviceRow : public AppTableDataRow<Device>
{
public:
    using AppTableDataRow::AppTableDataRow;
    // Cells come in the order of the columns in header(): the name first, then the status.
    QList<AppTableCell> buildCells() const override
    {
        return {AppTableCell::text(data().name, AppTextStyles::manrope12Regular(), colors().darkText),
                SecureStatusWidget::cell(data().insecure ? SecurityStatus::insecure : SecurityStatus::secure)};
    }
    // Decides the row's background: an insecure row is red whatever its position, as
    // rowBackgrounds checks.
    bool isInsecure() const override { return data().insecure; }
};

// The name column takes the width left over, while the status column has no size class and keeps a
// fixed 70.
AppTableHeader header()
{
    return AppTableHeader{AppTextStyles::manrope12SemiBold(),
                          colors().greyText,
                          {AppTableColumn{QStringLiteral("Name"), Qt::AlignLeft, AppTableColumnSize::large, {}},
                           AppTableColumn{QStringLiteral("Status"), Qt::AlignHCenter, {}, 70}}};
}

// The list of taps is declared before the table because the rows' callbacks, which the table's
// rows carry, write to it. They capture this, so a Fixture must not be moved or copied.
struct Fixture
{
    QList<QString> tapped;
    AppTable table{header()};

    explicit Fixture(const QList<Device> &devices, bool tappable = true)
    {
        AppTableRows rows;
        for (const Device &d : devices) {
            // Stays empty when tappable is false, which is how a row without a tap action is made.
            std::function<void(const Device &)> onTap;
            if (tappable)
                onTap = [this](const Device &device) { tapped << device.name; };
            rows.push_back(std::make_shared<DeviceRow>(d, onTap));
        }
        table.setRows(std::move(rows));
        table.resize(600, 300);
        table.show();
    }
};

// One device per character: x makes it insecure, and any other character makes it secure.
QList<Device> devices(const QString &insecurePattern)
{
    QList<Device> out;
    for (int i = 0; i < insecurePattern.size(); ++i)
        out << Device{QStringLiteral("Device %1").arg(i), insecurePattern.at(i) == QLatin1Char('x')};
    return out;
}

} // namespace

class TestAppTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppLocalization::init()); }

    void modelPassesTheTester()
    {
        Fixture f(devices(QStringLiteral("..x..")));
        // Stays attached while the rows are replaced, from five to one to none, so it checks the
        // signals of each change as well as the resting state. In this mode a broken model
        // contract fails the test.
        QAbstractItemModelTester tester(f.table.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.table.setRows({std::make_shared<DeviceRow>(Device{QStringLiteral("only")})});
        f.table.setRows({});
    }

    // "." secure, "x" insecure; the expected colours by position.
    void rowBackgrounds_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alternating from white") << QStringLiteral("....") << QStringLiteral("wsws");
        // Rows 0, 2 and 4 would be white by position, but insecure red takes precedence.
        QTest::newRow("insecure keeps red wherever it is") << QStringLiteral("x.x.x") << QStringLiteral("rsrsr");
        // Stripes count every row: row 1 is red where grey would be, and row 2 is still white, as
        // it would be without it.
        QTest::newRow("insecure does not shift the stripes") << QStringLiteral(".x..") << QStringLiteral("wrws");
    }

    void rowBackgrounds()
    {
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        Fixture f(devices(rows));
        const auto &c = colors();
        for (int i = 0; i < rows.size(); ++i) {
            const QColor want = expected.at(i) == QLatin1Char('r')   ? c.lightRed
                                : expected.at(i) == QLatin1Char('s') ? c.stripeGrey
                                                                     : c.white;
            // Reads the colour from the model, where it can be checked without painting anything.
            QCOMPARE(f.table.model()->index(i, 0).data(Qt::BackgroundRole).value<QColor>(), want);
        }
    }

    void replacementHidesTheRows()
    {
        Fixture f(devices(QStringLiteral("...")));
        QCOMPARE(f.table.model()->rowCount(), 3);
        f.table.setReplacementBuilder([] { return new PageState(AppIcons::computer(), QStringLiteral("Nothing")); });
        // The rows are hidden, not discarded: the model reports 0 while the replacement shows and
        // 3 again once it is gone, without another setRows.
        QCOMPARE(f.table.model()->rowCount(), 0);
        QVERIFY(f.table.replacement());
        QVERIFY(f.table.replacement()->isVisible());
        // A builder that yields nothing brings the rows back.
        f.table.setReplacementBuilder([]() -> QWidget * { return nullptr; });
        QCOMPARE(f.table.model()->rowCount(), 3);
        QCOMPARE(f.table.replacement(), nullptr);
    }

    void tappableRowsAnswerClickAndEnter()
    {
        Fixture f(devices(QStringLiteral("...")));
        QTableView *view = f.table.view();
        // Row positions are reliable only after the window has been laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f.table));
        const QRect second = view->visualRect(f.table.model()->index(1, 0));
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(f.tapped, QList<QString>{QStringLiteral("Device 1")});
        view->setFocus(Qt::TabFocusReason);
        // The current cell is in the status column, which shows that Enter taps the whole row and
        // not just its first cell.
        view->setCurrentIndex(f.table.model()->index(2, 1));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(f.tapped, (QList<QString>{QStringLiteral("Device 1"), QStringLiteral("Device 2")}));
        // Never shown as selected.
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }

    // The table is one Tab stop, whatever its number of cells: Tab enters it and the next Tab leaves.
    void tableIsOneTabStop()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("Before"));
        auto *after = new QPushButton(QStringLiteral("After"));
        column->addWidget(before);
        // Declared after the window so that it is destroyed first. The layout makes the table a
        // child of the window, and a window destroyed earlier would try to delete a member of this
        // fixture.
        Fixture f(devices(QStringLiteral("........")));
        column->addWidget(&f.table);
        column->addWidget(after);
        window.resize(600, 500);
        window.show();
        // Changing a widget's parent hides it, so the table that Fixture has already shown is
        // shown again.
        f.table.show();
        window.activateWindow();
        // Keyboard focus moves only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(f.table.view());
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(table->state().focused);
        // The eight rows hold 16 cells, so a table that used Tab to step between cells would still
        // have the focus after this key.
        QTest::keyClick(f.table.view(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        // The way back has to be just as short: one key into the table and one out of it.
        QTest::keyClick(after, Qt::Key_Backtab);
        QVERIFY(table->state().focused);
        QTest::keyClick(f.table.view(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // Keys inside the table, from the keyboard's place on the third of eight rows; assistive
    // technology follows the current cell.
    void keysMoveWithinThePage_data()
    {
        // Rows and columns count from 0. Every case starts at row 2, column 0, so Down expects 3
        // and Up expects 1.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("tapped");
        QTest::newRow("down") << int(Qt::Key_Down) << 3 << 0 << QString();
        QTest::newRow("up") << int(Qt::Key_Up) << 1 << 0 << QString();
        QTest::newRow("right, to the next cell") << int(Qt::Key_Right) << 2 << 1 << QString();
        // Home and End move between rows here, to 0 and 7, and keep column 0. A plain QTableView
        // would move along the current row instead.
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 0 << QString();
        QTest::newRow("end") << int(Qt::Key_End) << 7 << 0 << QString();
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 0 << QString();
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 7 << 0 << QString();
        QTest::newRow("enter taps the row") << int(Qt::Key_Return) << 2 << 0 << QStringLiteral("Device 2");
        QTest::newRow("space taps the row") << int(Qt::Key_Space) << 2 << 0 << QStringLiteral("Device 2");
    }
    void keysMoveWithinThePage()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, tapped);
        Fixture f(devices(QStringLiteral("........")));
        // Comes to 518 pixels, enough for all eight rows of 60, so one Page Up or Page Down
        // reaches the first or last row.
        f.table.resize(600, 36 + 8 * 60 + 2);
        f.table.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.table));
        QTableView *view = f.table.view();
        view->setFocus(Qt::TabFocusReason);
        // Focus puts the current cell on row 0, and two steps down bring it to row 2, where the
        // data rows start.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);

        QTest::keyClick(view, Qt::Key(key));
        // The cell is found through the view's accessible focus child, so the test fails if the
        // current index moves but assistive technology is not told which cell has the focus.
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(view)->focusChild();
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
        // Keys that only move must not tap, so an empty name stands for no taps at all.
        QCOMPARE(f.tapped, tapped.isEmpty() ? QList<QString>{} : QList<QString>{tapped});
    }

    void rowsWithoutTapDoNothing()
    {
        Fixture f(devices(QStringLiteral("..")), false);
        const QRect first = f.table.view()->visualRect(f.table.model()->index(0, 0));
        QTest::mouseClick(f.table.view()->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(f.tapped.isEmpty());
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("tableWidth");
        QTest::addColumn<int>("minimumWidth");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<bool>("scrolls");
        // 600 wide less the outline: 598; the fixed status column keeps 70.
        QTest::newRow("wide enough") << 600 << 0 << QList<int>{528, 70} << false;
        // The minimum applies to the columns together: 750 - 70 = 680 for the name. That is wider
        // than the 398 inside the outline, so the view scrolls.
        QTest::newRow("narrower than the minimum keeps the minimum") << 400 << 750 << QList<int>{680, 70} << true;
    }

    void columnWidths()
    {
        QFETCH(int, tableWidth);
        QFETCH(int, minimumWidth);
        QFETCH(QList<int>, expected);
        QFETCH(bool, scrolls);
        Fixture f(devices(QStringLiteral("..")));
        f.table.setMinimumTableWidth(minimumWidth);
        f.table.resize(tableWidth, 300);
        QCOMPARE(f.table.columnWidths(), expected);
        // The column widths are current right after the resize, but the scroll bar's range is read
        // only once pending layout events have run.
        QCoreApplication::processEvents();
        QCOMPARE(f.table.view()->horizontalScrollBar()->maximum() > 0, scrolls);
    }

    void sizeClassesShareTheFreeWidth()
    {
        const QList<AppTableColumn> columns{{QStringLiteral("a"), Qt::AlignLeft, AppTableColumnSize::small, {}},
                                            {QStringLiteral("b"), Qt::AlignLeft, AppTableColumnSize::medium, {}},
                                            {QStringLiteral("c"), Qt::AlignLeft, AppTableColumnSize::large, {}},
                                            {QStringLiteral("d"), Qt::AlignLeft, {}, 48}};
        // The fixed column comes off first: 648 - 48 = 600. Small, medium and large then share
        // that in the ratio 1 : 2 : 3.
        QCOMPARE(appTableColumnWidths(columns, 648), (QList<int>{100, 200, 300, 48}));
    }

    // Rows and cells reach assistive technology through the table's own interface.
    void rowsAndCellsAreExposed()
    {
        Fixture f(devices(QStringLiteral(".x")));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(f.table.view());
        QVERIFY(table);
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        // The header does not count as a row, so row 1 is the second device.
        QCOMPARE(cells->rowCount(), 2);
        QCOMPARE(cells->columnCount(), 2);
        QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Device 1"));
        // The status must reach assistive technology in words, since on screen it is an icon.
        QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("Insecure"));
        QCOMPARE(cells->columnDescription(0), QStringLiteral("Name"));
    }

    void secureStatusIcons_data()
    {
        QTest::addColumn<SecurityStatus>("status");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QColor>("color");
        QTest::newRow("secure") << SecurityStatus::secure << QStringLiteral("assets/visual/icons/check_circle.svg")
                                << colors().successGreen;
        QTest::newRow("insecure") << SecurityStatus::insecure
                                  << QStringLiteral("assets/visual/icons/exclamation_circle.svg") << colors().accentRed;
        // A third state that DeviceRow never produces, because its bool only distinguishes secure
        // from insecure.
        QTest::newRow("undefined") << SecurityStatus::undefined
                                   << QStringLiteral("assets/visual/icons/minus_circle.svg") << colors().greyText;
    }

    void secureStatusIcons()
    {
        QFETCH(SecurityStatus, status);
        QFETCH(QString, asset);
        QFETCH(QColor, color);
        QCOMPARE(SecureStatusWidget::icon(status).path(), asset);
        QCOMPARE(SecureStatusWidget::color(status), color);
        // Comparing paths would also succeed for a missing file; a pixmap that is not null shows
        // that the icon really loads.
        QVERIFY(!SecureStatusWidget::icon(status).pixmap(color, 24).isNull());
        SecureStatusWidget widget(status);
        QCOMPARE(widget.sizeHint(), QSize(24, 24));
    }

    void pageStateButtonOnlyWithLabelAndAction_data()
    {
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("action");
        QTest::newRow("both") << true << true;
        QTest::newRow("label only") << true << false;
        QTest::newRow("action only") << false << true;
    }

    // The button needs both parts: a label without an action would do nothing when pressed, and an
    // action without a label would have no text to show.
    void pageStateButtonOnlyWithLabelAndAction()
    {
        QFETCH(bool, label);
        QFETCH(bool, action);
        int taps = 0;
        PageState state(AppIcons::computerError(), QStringLiteral("Failed"),
                        label ? std::optional<QString>(QStringLiteral("Try again")) : std::nullopt,
                        action ? std::function<void()>([&] { ++taps; }) : std::function<void()>());
        state.show();
        // Looked up by object name, so renaming the button in PageState would make the first data
        // row fail.
        QWidget *button = state.findChild<QWidget *>(QStringLiteral("pageStateButton"));
        QCOMPARE(button != nullptr, label && action);
        // In the other two rows there is no button, and its absence is the whole check.
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(taps, 1);
        }
    }
};

QTEST_MAIN(TestAppTable)
#include "test_app_table.moc"
