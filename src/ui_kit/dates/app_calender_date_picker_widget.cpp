/*
 * Builds the calendar card and owns the selection that the month grid draws. A pick in the grid
 * goes through a callback into m_selection, followed by a repaint; the arrows move the grid's
 * month, whose change signal refreshes the title. OK, Cancel and Escape end in the result
 * callback, with a list for a confirmed choice, which may be empty, and nullopt for a cancelled
 * one. The copy in m_initial stays untouched so that cancelling can restore it.
 */
#include "ui_kit/dates/app_calender_date_picker_widget.h"

#include "core/localization/app_localization.h"
#include "core/utils/date_time_utils.h"
#include "core/utils/text_utils.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/painted_button.h"
#include "ui_kit/dates/calendar_grid_accessible.h"
#include "ui_kit/dates/calendar_month_grid.h"
#include "ui_kit/theme/app_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {

constexpr int kControlsHeight = 46;
constexpr int kChevronSize = 28;

PaintedButton *actionButton(const QString &key, std::function<void()> onTap, QWidget *parent)
{
    PaintedButtonStyle style;
    style.textStyle = AppTextStyles::manrope14Bold();
    style.textColor = colors().accentRed;
    style.padding = QMargins(16, 10, 16, 10);
    style.decoration = BoxDecoration{Qt::transparent, Qt::transparent, 0, 5};
    HoverConfiguration hover;
    hover.effect = HoverEffect::color;
    hover.hoverColor = withOpacity(colors().accentRed, 0.08);
    return new PaintedButton(AppLocalization::translate(key).toUpper(), {}, style, hover,
                             TapConfiguration{0.7, std::move(onTap)}, false, parent);
}

PaintedButton *chevronButton(const AppIcon &icon, const QString &key, std::function<void()> onTap, QWidget *parent)
{
    PaintedButtonStyle style;
    style.textStyle = AppTextStyles::manrope14Regular();
    style.textColor = colors().accentRed;
    style.iconColor = colors().accentRed;
    style.iconSize = kChevronSize;
    // The label is empty, so a gap would push the icon off centre.
    style.gap = 0;
    style.padding = QMargins(4, 4, 4, 4);
    // 28 plus the padding of 4 on either side makes a 36-pixel button, and this last value is half
    // of it, 18. The 8 stands for that padding, so the two must change together.
    style.decoration = BoxDecoration{Qt::transparent, Qt::transparent, 0, (kChevronSize + 8) / 2.0};
    HoverConfiguration hover;
    hover.effect = HoverEffect::color;
    hover.hoverColor = withOpacity(colors().accentRed, 0.08);
    auto *button =
        new PaintedButton(QString(), icon, style, hover, TapConfiguration{0.7, std::move(onTap)}, false, parent);
    // Set after construction, because the button named itself by its empty label. A later setLabel
    // would replace this name.
    button->setAccessibleName(AppLocalization::translate(key));
    return button;
}

} // namespace

BoxShadow AppCalenderDatePickerWidget::shadow()
{
    return BoxShadow{colors().faintShadow, 60, 0, QPointF(0, 10)};
}

QDate AppCalenderDatePickerWidget::firstSelectable()
{
    return QDate(1970, 1, 1);
}

QDate AppCalenderDatePickerWidget::lastSelectable()
{
    // In 2030 this is 1 January 2080, so of that last year a single day can be picked.
    return QDate(QDate::currentDate().year() + 50, 1, 1);
}

AppCalenderDatePickerWidget::AppCalenderDatePickerWidget(const QList<QDate> &initialSelectedDates,
                                                         std::function<void(std::optional<QList<QDate>>)> onResult,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_selection(initialSelectedDates)
    , m_initial(initialSelectedDates)
    , m_onResult(std::move(onResult))
{
    // Must come before the grid is created: its constructor sets an accessible name, which can
    // already ask for the interface that this factory provides.
    CalendarGridAccessible::install();
    setObjectName(QStringLiteral("AppCalenderDatePickerWidget"));
    const auto &c = colors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 0, 0);
    m_title = new AppLabel(QString(), AppTextStyles::manrope18SemiBold(), c.accentRed, this);
    m_title->setFixedHeight(kControlsHeight);
    header->addWidget(m_title, 1);
    m_grid = new CalendarMonthGrid(firstSelectable(), lastSelectable(), this);
    m_previousMonth = chevronButton(
        AppIcons::chevronLeft(), QStringLiteral("calendar.previousMonth"),
        [this] { m_grid->showMonth(m_grid->month().addMonths(-1)); }, this);
    m_nextMonth = chevronButton(
        AppIcons::chevronRight(), QStringLiteral("calendar.nextMonth"),
        [this] { m_grid->showMonth(m_grid->month().addMonths(1)); }, this);
    header->addWidget(m_previousMonth);
    header->addWidget(m_nextMonth);
    column->addLayout(header);

    // Weekday labels from Monday: the Sunday-first names turned by one.
    QStringList names = DateTimeUtils::weekdaysShort();
    // The guard keeps move within the list; a list of another length is shown in the order it
    // came.
    if (names.size() == 7)
        names.move(0, 6);
    auto *weekdays = new QGridLayout;
    weekdays->setContentsMargins(0, 0, 0, 4);
    for (int i = 0; i < names.size(); ++i) {
        auto *label =
            new AppLabel(names.at(i).toUpper(), AppTextStyles::manrope12Regular(), withOpacity(c.greyText, 0.6), this);
        label->setAlignment(Qt::AlignCenter);
        weekdays->addWidget(label, 0, i);
        weekdays->setColumnStretch(i, 1);
    }
    column->addLayout(weekdays);

    // The grid gets the address of m_selection, so confirm and cancel can assign to the member and
    // the grid sees the new value at its next repaint.
    m_grid->setSelection(&m_selection);
    m_grid->setOnPick([this](QDate day) {
        m_selection.pick(day);
        m_grid->update();
    });
    connect(m_grid, &CalendarMonthGrid::monthChanged, this, &AppCalenderDatePickerWidget::refreshTitle);
    column->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 8);
    buttons->addStretch(1);
    m_cancel = actionButton(
        QStringLiteral("calendar.cancel"), [this] { cancel(); }, this);
    m_ok = actionButton(
        QStringLiteral("calendar.ok"), [this] { confirm(); }, this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);

    // The grid was created before the arrows, so the default order would reach it first; this
    // chain follows the layout from top to bottom.
    setTabOrder(m_previousMonth, m_nextMonth);
    setTabOrder(m_nextMonth, m_grid);
    setTabOrder(m_grid, m_cancel);
    setTabOrder(m_cancel, m_ok);
    setFocusProxy(m_grid);
    // The grid chose its month before the signal was connected, so the first title is set by hand.
    refreshTitle();
}

void AppCalenderDatePickerWidget::refreshTitle()
{
    const QDateTime first(m_grid->month(), QTime(0, 0));
    m_title->setText(TextUtils::toSentenceCase(DateTimeUtils::format(first, DateFormatType::monthYear)));
}

void AppCalenderDatePickerWidget::confirm()
{
    // The tidied range is stored back, so selectedDates agrees with what the callback receives.
    // The callback runs last, once the card's state is settled.
    const QList<QDate> result = DateRangeSelection::cleaned(m_selection.dates());
    m_selection = DateRangeSelection(result);
    if (m_onResult)
        m_onResult(result);
}

void AppCalenderDatePickerWidget::cancel()
{
    m_selection = m_initial;
    m_grid->update();
    if (m_onResult)
        m_onResult(std::nullopt);
}

void AppCalenderDatePickerWidget::keyPressEvent(QKeyEvent *event)
{
    // Keys arrive here when the focused child leaves them unhandled, as the grid does with Escape.
    // Accepting the event keeps it from travelling on to the parent.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppCalenderDatePickerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colors().white);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace corvane::ui
