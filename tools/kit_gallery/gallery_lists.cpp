// Gallery pages of the list controls: the table with its row kinds and replacement, page states,
// pagination at several totals, filter fields in each state with an open dropdown, and the date
// range picker holding a range.

#include "core/utils/date_time_utils.h"
#include "gallery_sections.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/dates/app_calendar_date_picker.h"
#include "ui_kit/dates/app_calender_date_picker_widget.h"
#include "ui_kit/dates/calendar_month_grid.h"
#include "ui_kit/filters/filter_dropdown_footer.h"
#include "ui_kit/filters/filter_dropdown_wrapper.h"
#include "ui_kit/filters/filter_input_field.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/pagination/pagination_widget.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/table/page_state.h"
#include "ui_kit/table/secure_status_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::gallery {

using namespace corvane::ui;

namespace {

// The helper of the same name in gallery_sections.cpp does not clash with this one, as both sit in
// unnamed namespaces.
AppLabel *caption(const QString &text, QWidget *parent)
{
    return new AppLabel(text, AppTextStyles::manrope12SemiBold(), colors().greyText, parent);
}

// Starts a titled page and gives back two things: the page as the result and its column layout
// through the reference. The layout belongs to the page. The page itself has no parent, so its
// owner is up to the caller.
QWidget *page(const QString &title, QVBoxLayout *&column)
{
    auto *w = new QWidget;
    // Makes the page paint its palette's window colour even when it is placed inside another
    // widget.
    w->setAutoFillBackground(true);
    column = new QVBoxLayout(w);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(new AppLabel(title, AppTextStyles::manrope18SemiBold(), colors().darkText, w));
    return w;
}

// Rows as the device screen would have them: secure, insecure, undefined.
struct GalleryDevice
{
    QString name;
    QString model;
    SecurityStatus status;
    QString serial;
    QDateTime added;
};

// Turns one GalleryDevice into five table cells in the order of the columns in deviceHeader():
// system, name and model, status, serial number, date added. The cells name no column, so a change
// to one list needs the same change in the other.
class GalleryDeviceRow : public AppTableDataRow<GalleryDevice>
{
public:
    using AppTableDataRow::AppTableDataRow;
    QList<AppTableCell> buildCells() const override
    {
        const auto &c = colors();
        // Built by hand because it has two lines, the model in grey under the name; the other text
        // cells have one.
        AppTableCell name;
        name.lines = {{data().name, AppTextStyles::manrope12Regular(), c.darkText},
                      {data().model, AppTextStyles::manrope12Regular(), c.greyText}};
        // The system cell is the same for all rows, as GalleryDevice has no field for it.
        return {AppTableCell::iconOnly(AppIcons::linuxIcon(), 28, std::nullopt, QStringLiteral("Linux")), name,
                SecureStatusWidget::cell(data().status),
                AppTableCell::text(data().serial, AppTextStyles::manrope12Regular(), c.darkText),
                AppTableCell::text(DateTimeUtils::format(data().added, DateFormatType::dateTimeShort),
                                   AppTextStyles::manrope12SemiBold(), c.darkText)};
    }
    // Undefined is not insecure: such a row returns false and is told apart by its status cell.
    bool isInsecure() const override { return data().status == SecurityStatus::insecure; }
};

AppTableHeader deviceHeader()
{
    // The defaults give a left-aligned column without a fixed width, so just the system and status
    // columns spell out the last two arguments. The titles are plain ASCII, which fromLatin1 keeps
    // unchanged.
    const auto col = [](const char *title, AppTableColumnSize size, Qt::Alignment a = Qt::AlignLeft,
                        std::optional<int> fixed = std::nullopt) {
        return AppTableColumn{QString::fromLatin1(title), a, size, fixed};
    };
    return AppTableHeader{AppTextStyles::manrope12SemiBold(),
                          colors().greyText,
                          {col("OS", AppTableColumnSize::medium, Qt::AlignHCenter, 48),
                           col("Name and model", AppTableColumnSize::large),
                           col("Status", AppTableColumnSize::medium, Qt::AlignHCenter, 70),
                           col("Serial number", AppTableColumnSize::medium), col("Added", AppTableColumnSize::medium)}};
}

// Makes a table whose contents depend on nothing but the row index, so repeated runs show the same
// data. Row i takes kinds[i % 6]: with six rows, indexes 2 and 5 are insecure and index 4 is
// undefined, which are the third, sixth and fifth rows on the page.
AppTable *deviceTable(int rows, QWidget *parent)
{
    auto *table = new AppTable(deviceHeader(), parent);
    table->setMinimumTableWidth(750);
    AppTableRows list;
    const SecurityStatus kinds[] = {SecurityStatus::secure, SecurityStatus::secure,    SecurityStatus::insecure,
                                    SecurityStatus::secure, SecurityStatus::undefined, SecurityStatus::insecure};
    for (int i = 0; i < rows; ++i) {
        // Index 2, for example, gives workstation-3, Gen 3, serial PF3X1074K9 (1000 + 2 * 37) and
        // 7 January 2024. The day is 5 + i, so a table of more than 27 rows would run past 31
        // January and get invalid dates.
        list.push_back(std::make_shared<GalleryDeviceRow>(
            GalleryDevice{QStringLiteral("workstation-%1").arg(i + 1),
                          QStringLiteral("ThinkPad T14 Gen %1").arg(i % 4 + 1), kinds[i % 6],
                          QStringLiteral("PF3X%1K9").arg(1000 + i * 37),
                          QDateTime(QDate(2024, 1, 5 + i), QTime(15, 7, 9))},
            [](const GalleryDevice &) {}));
    }
    table->setRows(std::move(list));
    // A constant 38 px plus 60 for each row: six rows give 398, two give 158. tablePage()
    // overrides this for two of its tables by setting the height again.
    table->setFixedHeight(36 + 60 * rows + 2);
    return table;
}

// Shows the same sample table in three situations: with its rows, with a replacement in their
// place, and in less width than it needs.
QWidget *tablePage()
{
    QVBoxLayout *column = nullptr;
    QWidget *w = page(QStringLiteral("Table"), column);
    column->addWidget(
        caption(QStringLiteral("rows: white / stripe alternating, insecure rows light red (rows 3 and 6 of "
                               "the kinds), undefined status grey; a tappable row"),
                w));
    column->addWidget(deviceTable(6, w));
    column->addWidget(caption(QStringLiteral("replacement shown instead of the rows (rows were given)"), w));
    auto *replaced = deviceTable(3, w);
    replaced->setReplacementBuilder(
        [] { return new PageState(AppIcons::computer(), QStringLiteral("You have no registered devices yet.")); });
    // Three rows made deviceTable() set 218 px. The replacement gets 240 px where the rows had
    // 180, so the table becomes 278 px high.
    replaced->setFixedHeight(36 + 240 + 2);
    column->addWidget(replaced);
    column->addWidget(caption(QStringLiteral("narrower than the minimum width 750: scrolls sideways"), w));
    auto *narrow = deviceTable(2, w);
    // 230 px less than the minimum table width of 750, so part of the columns is out of view until
    // the table is scrolled. The height set next is 174, 16 more than two rows get at full width.
    narrow->setFixedWidth(520);
    narrow->setFixedHeight(36 + 60 * 2 + 2 + 16);
    column->addWidget(narrow);
    // Takes the spare height, so the tables stay together at the top instead of being spread over
    // the page.
    column->addStretch(1);
    return w;
}

// Three samples side by side, captions in row 1 and states in row 2. It sets up a grid of its own
// because page() offers a column only.
QWidget *pageStatesPage()
{
    auto *w = new QWidget;
    w->setAutoFillBackground(true);
    auto *grid = new QGridLayout(w);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    grid->addWidget(
        new AppLabel(QStringLiteral("Page states"), AppTextStyles::manrope18SemiBold(), colors().darkText, w), 0, 0, 1,
        3);
    grid->addWidget(caption(QStringLiteral("empty, with button"), w), 1, 0);
    grid->addWidget(caption(QStringLiteral("error, with retry"), w), 1, 1);
    grid->addWidget(caption(QStringLiteral("label without action: no button"), w), 1, 2);
    grid->addWidget(new PageState(
                        AppIcons::computer(), QStringLiteral("You have no registered devices yet."),
                        QStringLiteral("Refresh"), [] {}, w),
                    2, 0);
    grid->addWidget(new PageState(
                        AppIcons::computerError(), QStringLiteral("Your devices could not be loaded."),
                        QStringLiteral("Try again"), [] {}, w),
                    2, 1);
    // The action is left empty here, while the two states before it get a function that does
    // nothing. An action that does nothing still counts as one and brings a button; an empty one
    // does not, even with a label given.
    grid->addWidget(new PageState(AppIcons::person(), QStringLiteral("No employees match the chosen filters."),
                                  QStringLiteral("Try again"), {}, w),
                    2, 2);
    grid->setRowMinimumHeight(2, 320);
    return w;
}

// Stacks one pagination control for each pair of current page and total. The pairs go for the
// edges: no pages at all, a single page, and the first, a middle and the last page of longer
// lists, where the row of numbers has to be arranged differently.
QWidget *paginationPage()
{
    QVBoxLayout *column = nullptr;
    QWidget *w = page(QStringLiteral("Pagination"), column);
    const QList<QPair<int, int>> cases{{1, 0}, {1, 1},  {3, 5},   {1, 9},   {5, 9},
                                       {9, 9}, {1, 20}, {10, 20}, {16, 20}, {20, 20}};
    for (const auto &[current, total] : cases) {
        column->addWidget(caption(QStringLiteral("page %1 of %2").arg(current).arg(total), w));
        auto *pagination = new PaginationWidget(
            current, total, [](int) {}, QStringLiteral("Go to page"), w);
        column->addWidget(pagination);
    }
    column->addStretch(1);
    return w;
}

// The smallest option a filter can list: the same string is both the name and the mapped value, so
// no separate id is needed.
class GalleryOption : public FilterOptionItem
{
public:
    explicit GalleryOption(QString name)
        : m_name(std::move(name))
    {
    }
    QString name() const override { return m_name; }
    QVariant onSelectMapping() const override { return m_name; }

private:
    QString m_name;
};

// Marks the first `chosen` names as selected. With kUnits and 3 these are Platform, Web and Data,
// and the other six stay unselected; 0 selects none, and a number above the list's length selects
// them all.
FilterOptionMap options(const QStringList &names, int chosen)
{
    FilterOptionMap map;
    for (int i = 0; i < names.size(); ++i)
        map << FilterOptionEntry{std::make_shared<GalleryOption>(names.at(i)), i < chosen};
    return map;
}

// Nine names. The footer samples in filtersPage() write that total out as a number, so it does not
// follow a change of this list.
const QStringList kUnits{QStringLiteral("Platform"), QStringLiteral("Web"),       QStringLiteral("Data"),
                         QStringLiteral("Mobile"),   QStringLiteral("Security"),  QStringLiteral("Design"),
                         QStringLiteral("Support"),  QStringLiteral("Marketing"), QStringLiteral("Finance")};

// Lists filter fields and footers downwards, caption on the left and sample on the right.
QWidget *filtersPage()
{
    auto *w = new QWidget;
    w->setAutoFillBackground(true);
    auto *grid = new QGridLayout(w);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    grid->addWidget(
        new AppLabel(QStringLiteral("Filter fields"), AppTextStyles::manrope18SemiBold(), colors().darkText, w), 0, 0,
        1, 2);
    int row = 1;
    // Fills the next free row and moves on, so a sample can be put in between others without
    // renumbering. It works on the local page, grid and row by reference and must not outlive this
    // function.
    const auto add = [&](const QString &name, QWidget *field) {
        grid->addWidget(caption(name, w), row, 0);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    };
    add(QStringLiteral("nothing chosen"), new FilterDropdownWrapper(QStringLiteral("Unit"), options(kUnits, 0), {}, w));
    add(QStringLiteral("one value"), new FilterDropdownWrapper(QStringLiteral("Unit"), options(kUnits, 1), {}, w));
    add(QStringLiteral("three values: +2"),
        new FilterDropdownWrapper(QStringLiteral("Unit"), options(kUnits, 3), {}, w));
    auto *hovered = new FilterDropdownWrapper(QStringLiteral("Unit"), options(kUnits, 3), {}, w);
    add(QStringLiteral("hovered (fade 0.8)"), hovered);
    // Runs once control is back in the event loop, when the page has been put together. The
    // field's wrapper is also the timer's context object: if it is destroyed first, the call is
    // dropped and the captured pointer is not used.
    QTimer::singleShot(0, hovered, [hovered] { GestureArea::of(hovered->field())->pointerEntered(); });

    // One configuration serves two fields. The first is made while no values are set, the second
    // after the range, the clear action and the text function have been added, so these lines must
    // stay in this order.
    FilterInputFieldConfig date;
    date.title = QStringLiteral("Period");
    date.selectedTitle = QStringLiteral("Period");
    date.icon = AppIcons::calender();
    date.type = FilterOptionType::single;
    add(QStringLiteral("single, calendar icon, empty"), new FilterInputField(date, w));
    date.chosenValues = {QDate(2024, 3, 2), QDate(2024, 3, 10)};
    date.onClear = [] {};
    // Joins the chosen days into one text, which is how a field of type single can show a range of
    // two dates. Midnight is added to each day because the formatter is given a date with a time.
    date.valueText = [](const QVariantList &values) {
        QStringList texts;
        for (const QVariant &v : values)
            texts << DateTimeUtils::format(QDateTime(v.toDate(), QTime(0, 0)), DateFormatType::shortDate);
        return texts.join(QStringLiteral(" - "));
    };
    add(QStringLiteral("single with a range and clear button"), new FilterInputField(date, w));

    grid->addWidget(caption(QStringLiteral("footer: nothing / some / all chosen, empty map"), w), row++, 0, 1, 2);
    // The last pair matters because selected equals total there as well as in {9, 9}: a footer
    // that took equality alone for "all chosen" would show an empty map as fully selected.
    const QList<QPair<int, int>> footers{{0, 9}, {3, 9}, {9, 9}, {0, 0}};
    for (const auto &[selected, total] : footers) {
        auto *footer = new FilterDropdownFooter(
            selected, total, [] {}, [] {}, w);
        footer->setFixedWidth(240);
        grid->addWidget(footer, row++, 1, Qt::AlignLeft);
    }
    // `row` is now one past the last footer. The stretch there and in the unused third column
    // takes the spare room, so captions and fields stay packed in the top left corner.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return w;
}

// A window with two fields, the right one near the edge, and its dropdown open.
QWidget *openDropdownPage()
{
    auto *w = new QWidget;
    w->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new AppLabel(QStringLiteral("Open dropdown (field near the right edge: pinned 12 from it)"),
                                   AppTextStyles::manrope18SemiBold(), colors().darkText, w));
    auto *row = new QHBoxLayout;
    row->addWidget(new FilterDropdownWrapper(QStringLiteral("Department"), options(kUnits, 0), {}, w));
    // Pushes the second field to the right edge, which is the situation the page is there to show.
    row->addStretch(1);
    auto *wrapper = new FilterDropdownWrapper(QStringLiteral("Unit"), options(kUnits, 3), {}, w);
    row->addWidget(wrapper);
    column->addLayout(row);
    column->addStretch(1);
    // The delay gives the page time to be shown and laid out, as the dropdown is placed by where
    // its field stands. The wrapper is the context object, so nothing is called if it is gone by
    // then.
    QTimer::singleShot(100, wrapper, [wrapper] { wrapper->openDropdown(); });
    return w;
}

// Two pickers side by side: one holds a range from 2 to 10 March 2024, the other a single day, 21
// March, with the keyboard focus on it.
QWidget *datePickerPage()
{
    auto *w = new QWidget;
    w->setAutoFillBackground(true);
    // The grey is set in a copy of the palette and given back to the page; it is painted because
    // the background is filled automatically.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    w->setPalette(palette);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(24, 24, 24, 24);
    auto *picker = new AppCalendarDatePicker(
        {QDate(2024, 3, 2), QDate(2024, 3, 10)}, [](auto) {}, w);
    // The calendar opens on the current month; the gallery turns to the month of its ranges.
    picker->card()->grid()->showMonth(QDate(2024, 3, 1));
    row->addWidget(picker, 0, Qt::AlignTop);
    auto *single = new AppCalendarDatePicker(
        {QDate(2024, 3, 21)}, [](auto) {}, w);
    single->card()->grid()->showMonth(QDate(2024, 3, 1));
    // Chooses the day inside the grid that the focus mark belongs to; the property below asks for
    // the grid itself to get the keyboard focus. The first picker is not marked, as one window has
    // one focused widget.
    single->card()->grid()->setFocusedDay(QDate(2024, 3, 21));
    single->card()->grid()->setProperty("galleryFocus", true);
    row->addWidget(single, 0, Qt::AlignTop);
    row->addStretch(1);
    return w;
}

} // namespace

// The entries hold the page functions and not finished pages, so no widget is made here. Sections
// with {} leave their size unset; the others state the size their content needs.
QList<GallerySection> listSections()
{
    return {
        {QStringLiteral("table"), tablePage, QSize(1000, 960)},
        {QStringLiteral("page_states"), pageStatesPage, QSize(1000, 440)},
        {QStringLiteral("pagination"), paginationPage, {}},
        {QStringLiteral("filters"), filtersPage, {}},
        {QStringLiteral("filter_dropdown_open"), openDropdownPage, QSize(900, 460)},
        {QStringLiteral("date_picker"), datePickerPage, QSize(900, 560)},
    };
}

} // namespace corvane::gallery
