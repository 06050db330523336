/*
 * Shows a filter's options as a scrolling list of check boxes, chosen ones first, above a fixed
 * footer. Check boxes and footer buttons all end in setOptions(), which replaces the map, rebuilds
 * the rows and footer, restores keyboard focus if asked and then reports the map. Since rows are
 * recreated on each change, an option is recognised by its address and not by its row or index.
 */
#include "ui_kit/filters/filter_options_dropdown.h"

#include "ui_kit/controls/app_check_box.h"
#include "ui_kit/filters/filter_dropdown_footer.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {

constexpr qreal kBorder = 0.4;

// A 1-pixel divider-grey line, indented at both ends.
QWidget *divider(int indent, QWidget *parent)
{
    // The holder carries the indent as layout margins and the inner line fills the rest: an indent
    // of 16 in a width of 280 leaves a line of 248.
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(indent, 0, indent, 0);
    auto *line = new QWidget(holder);
    line->setFixedHeight(1);
    // A plain child widget does not paint its own palette background unless this is on.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colors().dividerGrey);
    line->setPalette(palette);
    layout->addWidget(line);
    holder->setFixedHeight(1);
    return holder;
}

} // namespace

FilterOptionsDropdown::FilterOptionsDropdown(FilterOptionMap options,
                                             std::function<void(const FilterOptionMap &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("FilterOptionsDropdown"));
    setMaximumSize(maxWidth, maxHeight);
    // paintEvent() draws the card's background itself, so Qt need not fill it first.
    setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Makes the list follow the viewport's width; with the horizontal bar switched off, wider rows
    // could not be scrolled to.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    column->addWidget(divider(0, this));
    // Calls rebuild() directly and not setOptions(), so creating the dropdown does not report a
    // change.
    rebuild();
}

// Stores the map, rebuilds, moves focus and notifies, in that order, so the callback finds the new
// rows in place. The callback runs on each call, even when the map is equal to the old one.
void FilterOptionsDropdown::setOptions(FilterOptionMap options, const FilterOptionItem *keepFocusOn)
{
    m_options = std::move(options);
    rebuild();
    if (keepFocusOn) {
        // The box that had focus has been replaced, so its successor is found through the option
        // address stored as a property.
        for (AppCheckBox *box : m_boxes) {
            if (box->property("option").value<const void *>() == keepFocusOn)
                box->setFocus(Qt::TabFocusReason);
        }
    }
    if (m_onChanged)
        m_onChanged(m_options);
}

void FilterOptionsDropdown::rebuild()
{
    // The previous rows may be in the middle of their own tap: they go later.
    if (m_list) {
        // Taken out first: the scroll area would delete it at once.
        m_scroll->takeWidget();
        // takeWidget() hands ownership back to this class, so from here the old list must be
        // deleted by hand.
        m_list->hide();
        m_list->deleteLater();
    }
    if (m_footer) {
        layout()->removeWidget(m_footer);
        m_footer->hide();
        m_footer->deleteLater();
    }
    // These pointers lead into the old list, which is about to go, so they are dropped before new
    // rows are added.
    m_boxes.clear();
    m_groupDivider = nullptr;

    // Made without a parent because setWidget() below gives it to the scroll area.
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    int chosen = 0;
    for (const auto &entry : std::as_const(m_options))
        chosen += entry.chosen ? 1 : 0;
    const int total = int(m_options.size());

    // Adds the rows of one group in map order. It runs once for each group, so A, B chosen, C, D
    // chosen is shown as B, D, a divider, A, C, while the map itself keeps its order.
    auto addGroup = [this](bool chosenGroup) {
        for (qsizetype i = 0; i < m_options.size(); ++i) {
            const FilterOptionEntry &entry = m_options.at(i);
            if (entry.chosen != chosenGroup || !entry.option)
                continue;
            const FilterOptionItem *item = entry.option.get();
            auto *box = new AppCheckBox(
                entry.chosen,
                [this, item](bool value) {
                    // Works on a copy, so m_options stays as it was until setOptions() takes the
                    // finished map. Matching by address still finds the entry whatever its
                    // position.
                    FilterOptionMap next = m_options;
                    for (auto &e : next) {
                        if (e.option.get() == item)
                            e.chosen = value;
                    }
                    // Keyboard users stay on the option they just ticked, wherever it moves.
                    const bool keyboard =
                        std::any_of(m_boxes.begin(), m_boxes.end(), [](AppCheckBox *b) { return b->hasFocus(); });
                    // Focus is looked up before this call, because the rebuild clears m_boxes and
                    // hides the old rows. Without keyboard focus in the list, null is passed and
                    // focus is not moved.
                    setOptions(std::move(next), keyboard ? item : nullptr);
                },
                entry.option->name(), m_list);
            box->setFont(AppTextStyles::manrope12Regular().font());
            // Stored as a const void pointer, the same type setOptions() reads back; another type
            // would not compare as intended.
            box->setProperty("option", QVariant::fromValue(static_cast<const void *>(item)));
            m_listLayout->addWidget(box);
            m_boxes << box;
        }
    };
    addGroup(true);
    // The divider needs something on both sides: with 0 of 5 or 5 of 5 chosen there is one group
    // and no line.
    if (chosen > 0 && chosen < total) {
        m_groupDivider = divider(16, m_list);
        m_listLayout->addWidget(m_groupDivider);
    }
    addGroup(false);
    // Handed over after the rows are in, so the scroll area starts from the list's full size.
    m_scroll->setWidget(m_list);

    // Built anew because its counts are fixed at construction. Its actions pass no option to keep
    // focus on, as they change the whole map.
    m_footer = new FilterDropdownFooter(
        chosen, total, [this] { setOptions(FilterOptions::withAll(m_options, true)); },
        [this] { setOptions(FilterOptions::withAll(m_options, false)); }, this);
    // Appended to the column, so it lands below the scroll area and the fixed divider, which stay
    // in place across rebuilds.
    layout()->addWidget(m_footer);
    updateGeometry();
}

QSize FilterOptionsDropdown::sizeHint() const
{
    // Only as tall as the content, up to the card's limit.
    const int list = m_list ? m_list->sizeHint().height() : 0;
    const int footer = m_footer ? m_footer->sizeHint().height() : 0;
    // The 1 is the divider above the footer: a list of 200 and a footer of 30 ask for 231. Past
    // maxHeight the height is capped and the list scrolls.
    return QSize(maxWidth, std::min(maxHeight, list + 1 + footer));
}

void FilterOptionsDropdown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content is clipped to the rounded card.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    // The mask depends on the current size, so it is made again on each resize. It also clips the
    // child widgets, whose square corners would otherwise cover the rounded ones.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void FilterOptionsDropdown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colors().white);
    p.setPen(QPen(colors().borderGrey, kBorder));
    // The pen is centred on the path, so moving it in by half its width, 0.2 pixels, keeps the
    // whole outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2), radius, radius);
}

} // namespace corvane::ui
