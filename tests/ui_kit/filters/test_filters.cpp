// Filter fields and the options dropdown: what the field shows for nothing, one and several values,
// the clear button, the footer's rules, the order of options, change reports, and closing.

#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/controls/app_check_box.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/filters/clear_button.h"
#include "ui_kit/filters/filter_dropdown_footer.h"
#include "ui_kit/filters/filter_dropdown_wrapper.h"
#include "ui_kit/filters/filter_input_field.h"
#include "ui_kit/filters/filter_options_dropdown.h"
#include "ui_kit/filters/selected_option_content.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/layout/flow_layout.h"
#include "ui_kit/menu/menu_modal_layer.h"

#include <QDir>
#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {

// Exercises the filter controls from the inside out: the field's text, pill and clear button, then
// the footer and option order of the dropdown, and last the wrapper that opens the dropdown in a
// layer over the window. Option sets are written as short strings, turned into maps of named
// options, and reported maps are turned back into the same notation for comparison. Each tick,
// reset or select-all is expected to report the whole map, while closing the dropdown reports
// nothing. Tests that use Escape or focus first wait for the window to become active.
class NamedOption : public FilterOptionItem
{
public:
    explicit NamedOption(QString name)
        : m_name(std::move(name))
    {
    }
    QString name() const override { return m_name; }
    QVariant onSelectMapping() const override { return m_name.toLower(); }

private:
    QString m_name;
};

// "a+ b+ c-": options a and b chosen, c not, in this order.
FilterOptionMap optionMap(const QString &written)
{
    FilterOptionMap map;
    // Splitting an empty string gives one empty part, which would become an option without a name.
    // Returning here keeps the "no options" case truly empty.
    if (written.isEmpty())
        return map;
    for (const QString &part : written.split(QLatin1Char(' '))) {
        // Only the first character is the name, and any ending other than + means not chosen: "b-"
        // gives option b, unchosen.
        map << FilterOptionEntry{std::make_shared<NamedOption>(part.left(1)), part.endsWith(QLatin1Char('+'))};
    }
    return map;
}

// The reverse of optionMap for one-letter names. It keeps the map's own order, so a comparison
// shows both the choices and the order in which they were reported.
QString describe(const FilterOptionMap &map)
{
    QStringList parts;
    for (const auto &e : map)
        parts << e.option->name() + (e.chosen ? QLatin1Char('+') : QLatin1Char('-'));
    return parts.join(QLatin1Char(' '));
}

// Reads the names in the order of the dropdown's boxes, which can differ from the order of the map
// because chosen options are moved up.
QStringList order(const FilterOptionsDropdown &dropdown)
{
    QStringList names;
    for (AppCheckBox *box : dropdown.optionBoxes())
        names << box->accessibleName();
    return names;
}

void saveShot(QWidget &window, const char *name)
{
#ifdef CORVANE_SCREENSHOT_DIR
    // The macro is joined to other string literals, so the build must define it as a quoted
    // string. Without it the function does nothing and the tests run the same.
    QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
    window.grab().save(QStringLiteral(CORVANE_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(name)));
#else
    Q_UNUSED(window);
    Q_UNUSED(name);
#endif
}

// Asks the button's gesture area whether it reacts, which is a different question from the
// widget's own enabled flag.
bool isEnabled(AppTextButton *button)
{
    return button->gestureArea().isInteractive();
}

} // namespace

class TestFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppLocalization::init()); }

    void fieldShowsTheChoice_data()
    {
        QTest::addColumn<QString>("selectedTitle");
        QTest::addColumn<QVariantList>("chosen");
        QTest::addColumn<FilterOptionType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pill");
        QTest::newRow("nothing: the title alone")
            << QString() << QVariantList{} << FilterOptionType::multiple << QStringLiteral("Unit") << QString();
        QTest::newRow("one value: label, colon, value, no pill")
            << QString() << QVariantList{QStringLiteral("Platform")} << FilterOptionType::multiple
            << QStringLiteral("Unit: Platform") << QString();
        // The value text names only the first value, and the pill counts the rest: 3 - 1 = 2. The
        // field's full text includes the pill.
        QTest::newRow("three values: the first and +2")
            << QString() << QVariantList{QStringLiteral("Platform"), QStringLiteral("Web"), QStringLiteral("Data")}
            << FilterOptionType::multiple << QStringLiteral("Unit: Platform +2") << QStringLiteral("+2");
        // Two values would give "+1" for a multiple choice. With a single choice both go into the
        // text, and the selected title "Period" takes the place of "Unit".
        QTest::newRow("single choice never counts")
            << QStringLiteral("Period") << QVariantList{QStringLiteral("a"), QStringLiteral("b")}
            << FilterOptionType::single << QStringLiteral("Period: a - b") << QString();
    }

    void fieldShowsTheChoice()
    {
        QFETCH(QString, selectedTitle);
        QFETCH(QVariantList, chosen);
        QFETCH(FilterOptionType, type);
        QFETCH(QString, text);
        QFETCH(QString, pill);
        FilterInputFieldConfig config;
        config.title = QStringLiteral("Unit");
        // Left unset when the row gives none, so those rows show that the label falls back to the
        // title.
        if (!selectedTitle.isEmpty())
            config.selectedTitle = selectedTitle;
        config.type = type;
        config.chosenValues = chosen;
        // Called by the field to turn the values into text. Taking the first text needs at least
        // one value, so the row with nothing chosen relies on the field not calling this.
        config.valueText = [type](const QVariantList &values) {
            QStringList texts;
            for (const QVariant &v : values)
                texts << v.toString();
            return type == FilterOptionType::single ? texts.join(QStringLiteral(" - ")) : texts.first();
        };
        FilterInputField field(config);
        QCOMPARE(field.content()->text(), text);
        QCOMPARE(field.accessibleName(), text);
        SelectedOptionContent *selected = field.content()->selectedContent();
        // The part that holds the value exists only when something is chosen.
        QCOMPARE(selected != nullptr, !chosen.isEmpty());
        MoreOptionCountWidget *count = selected ? selected->countWidget() : nullptr;
        // A missing pill is read as an empty string, so one column covers both the absence of the
        // pill and its text.
        QCOMPARE(count ? count->text() : QString(), pill);
    }

    // The clear button clears and does not tap the field (which would open its picker).
    void clearDoesNotOpen()
    {
        int taps = 0;
        int clears = 0;
        FilterInputFieldConfig config;
        config.title = QStringLiteral("Period");
        config.type = FilterOptionType::single;
        config.chosenValues = {QStringLiteral("x")};
        config.valueText = [](const QVariantList &) { return QStringLiteral("x"); };
        config.onTap = [&] { ++taps; };
        config.onClear = [&] { ++clears; };
        FilterInputField field(config);
        field.show();
        ClearButton *clear = field.content()->selectedContent()->clearButton();
        QVERIFY(clear);
        QCOMPARE(clear->accessibleName(), QStringLiteral("Clear"));
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(clears, 1);
        QCOMPARE(taps, 0);
        // A press near the top left corner, away from the clear button, shows that the field
        // itself still reacts to taps.
        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(taps, 1);
    }

    void footerRules_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("resetEnabled");
        QTest::addColumn<bool>("selectAllEnabled");
        QTest::addColumn<QString>("counter");
        // Reset needs at least one chosen option and Select all at least one unchosen option. With
        // a- b- only Select all works, with a+ b+ only Reset, and with no options neither does.
        QTest::newRow("nothing chosen") << QStringLiteral("a- b-") << false << true << QStringLiteral("0 of 2");
        QTest::newRow("some chosen") << QStringLiteral("a+ b-") << true << true << QStringLiteral("1 of 2");
        QTest::newRow("all chosen") << QStringLiteral("a+ b+") << true << false << QStringLiteral("2 of 2");
        QTest::newRow("no options") << QString() << false << false << QStringLiteral("0 of 0");
    }

    void footerRules()
    {
        QFETCH(QString, options);
        QFETCH(bool, resetEnabled);
        QFETCH(bool, selectAllEnabled);
        QFETCH(QString, counter);
        FilterOptionsDropdown dropdown(optionMap(options), {});
        QCOMPARE(isEnabled(dropdown.footer()->resetButton()), resetEnabled);
        QCOMPARE(isEnabled(dropdown.footer()->selectAllButton()), selectAllEnabled);
        QCOMPARE(dropdown.footer()->counter()->text(), counter);
    }

    void chosenOptionsStandOnTop()
    {
        QList<FilterOptionMap> reports;
        FilterOptionsDropdown dropdown(optionMap(QStringLiteral("a- b+ c- d+")),
                                       [&](const FilterOptionMap &map) { reports << map; });
        dropdown.show();
        // The map order is a, b, c, d. The chosen b and d come first, then a and c, with the map
        // order kept inside each group.
        QCOMPARE(order(dropdown), (QStringList{"b", "d", "a", "c"}));
        QVERIFY(dropdown.groupDivider());

        // Ticking c moves it up at once; the whole map is reported, in its own order.
        QTest::mouseClick(dropdown.optionBoxes().at(3), Qt::LeftButton);
        QCOMPARE(order(dropdown), (QStringList{"b", "c", "d", "a"}));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(describe(reports.last()), QStringLiteral("a- b+ c+ d+"));

        // The last unchosen option joins the chosen ones: no divider any more.
        QTest::mouseClick(dropdown.optionBoxes().at(3), Qt::LeftButton);
        QCOMPARE(order(dropdown), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(dropdown.groupDivider(), nullptr);
        QCOMPARE(describe(reports.last()), QStringLiteral("a+ b+ c+ d+"));
        QVERIFY(!isEnabled(dropdown.footer()->selectAllButton()));

        QTest::mouseClick(dropdown.footer()->resetButton(), Qt::LeftButton);
        QCOMPARE(describe(reports.last()), QStringLiteral("a- b- c- d-"));
        QTest::mouseClick(dropdown.footer()->selectAllButton(), Qt::LeftButton);
        QCOMPARE(describe(reports.last()), QStringLiteral("a+ b+ c+ d+"));
        // One report for each action: two ticks, one reset and one select-all, even though the
        // last two change several options at once.
        QCOMPARE(reports.size(), 4);
    }

    void wrapperOpensClosesAndReports_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("press outside") << false;
    }

    void wrapperOpensClosesAndReports()
    {
        QFETCH(bool, byEscape);
        QWidget window;
        window.resize(1300, 800);
        QList<FilterOptionMap> reports;
        // Owned by the window, which is a local variable and deletes the wrapper when the test
        // ends.
        auto *wrapper = new FilterDropdownWrapper(
            QStringLiteral("Unit"), optionMap(QStringLiteral("a- b- c-")),
            [&](const FilterOptionMap &map) { reports << map; }, &window);
        wrapper->move(100, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(wrapper->field()->content()->text(), QStringLiteral("Unit"));

        QTest::mouseClick(wrapper->field(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(wrapper->dropdown());
        // Nothing is chosen yet, so the boxes stand in map order and index 1 is b.
        QTest::mouseClick(wrapper->dropdown()->optionBoxes().at(1), Qt::LeftButton);
        QCOMPARE(describe(reports.last()), QStringLiteral("a- b+ c-"));
        QCOMPARE(wrapper->field()->content()->text(), QStringLiteral("Unit: b"));

        // The guarded pointer turns null once the layer is deleted, so waiting for null below
        // proves that the layer is gone and not merely hidden.
        QPointer<MenuModalLayer> layer = wrapper->layer();
        // Escape is sent to whichever widget holds the focus while the dropdown is open, as a real
        // key press would be. The other case presses the layer at a point far from the field and
        // its card.
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(1200, 700));
        QTRY_VERIFY(!layer);
        QCOMPARE(wrapper->dropdown(), nullptr);
        // Still the single report from the tick: closing by either route adds none.
        QCOMPARE(reports.size(), 1);
    }

    void dropdownNearTheRightEdgeIsPinned()
    {
        QWidget window;
        window.resize(1300, 800);
        auto *wrapper =
            new FilterDropdownWrapper(QStringLiteral("Office"), optionMap(QStringLiteral("a- b-")), {}, &window);
        window.show();
        // The position on the next line is worked out from the width, so the wrapper must have its
        // final size first. Its right edge then ends 2 px from the window's.
        wrapper->adjustSize();
        wrapper->move(1300 - wrapper->width() - 2, 100);
        wrapper->openDropdown();
        QVERIFY(wrapper->dropdown());
        // QRect::right() is one less than the true right edge, hence the + 1. The card must end at
        // 1300 - 12 = 1288 instead of running past the window from the field's left edge.
        QCOMPARE(wrapper->dropdown()->geometry().right() + 1, 1300 - 12);
        // The card opens 4 px below the field.
        QCOMPARE(wrapper->dropdown()->geometry().top(), 100 + wrapper->height() + 4);
        QVERIFY(wrapper->dropdown()->width() <= 240);
        QVERIFY(wrapper->dropdown()->height() <= 300);
        wrapper->layer()->close();
    }

    // The open dropdown stays where it opened while options are ticked, though the field grows to
    // name them (and the fields after it move on); only a new window size places it afresh.
    void openDropdownStaysWhereItOpened()
    {
        QWidget window;
        window.resize(1300, 800);
        auto *row = new QWidget(&window);
        row->setGeometry(24, 100, 640, 200);
        auto *flow = new FlowLayout(row);
        FilterOptionMap options;
        // Some names hold letters outside ASCII, so they are read as UTF-8.
        for (const char *name : {"Warsaw, Złota 44", "Berlin, Friedrichstraße 68", "Remote", "Kraków, Rynek 1"})
            options << FilterOptionEntry{std::make_shared<NamedOption>(QString::fromUtf8(name)), false};
        // Points at the middle of the three fields, which has one neighbour before it and one
        // after it in the flow.
        FilterDropdownWrapper *wrapper = nullptr;
        for (const QString &title : {QStringLiteral("Department"), QStringLiteral("Office"), QStringLiteral("Unit")}) {
            auto *w = new FilterDropdownWrapper(title, options, {}, row);
            flow->addWidget(w);
            if (title == QLatin1String("Office"))
                wrapper = w;
        }
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        wrapper->openDropdown();
        QVERIFY(wrapper->dropdown());
        const QRect opened = wrapper->dropdown()->geometry();
        const QRect fieldBefore = MenuModalLayer::anchorRect(wrapper->field()).value();
        saveShot(window, "filter-dropdown-opened");
        // Chosen options move to the top, so the last box is an unchosen one on each pass. With
        // four options, three clicks tick three different ones: Kraków, Remote, then Berlin.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(wrapper->dropdown()->optionBoxes().last(), Qt::LeftButton);
            // Gives the event loop time to lay out the wider field and, if the card were to follow
            // it, to move the card as well.
            QTest::qWait(20);
        }
        QCOMPARE(describe(wrapper->options()).count(QLatin1Char('+')), 3);
        // The field grew to name the ticks; the card did not follow.
        QVERIFY(MenuModalLayer::anchorRect(wrapper->field()).value() != fieldBefore);
        // Only the corner is compared, so the card may change its size but not its place.
        QCOMPARE(wrapper->dropdown()->geometry().topLeft(), opened.topLeft());
        saveShot(window, "filter-dropdown-after-three-ticks");

        window.resize(900, 700);
        // The expected place is worked out afresh from the field's current position and the 900 ×
        // 700 window. It is retried because the layout and the layer may catch up with the resize
        // only after some events have run.
        QTRY_COMPARE(wrapper->layer()->placement(), placeMenu(MenuModalLayer::anchorRect(wrapper->field()),
                                                              window.size(), MenuCardMetrics::filterDropdown()));
        wrapper->layer()->close();
    }
};

QTEST_MAIN(TestFilters)
#include "test_filters.moc"
