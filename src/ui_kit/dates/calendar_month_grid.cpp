/*
 * Draws one month as a Monday-first grid of seven columns and six rows and turns mouse and
 * keyboard input into picked days. The selection belongs to the grid's owner: the grid reads it
 * through a pointer while painting and reports picks through a callback. dayRect and dayAt convert
 * between days and pixels, and painting, hit testing and the accessible table rely on them.
 * m_month is kept at the first of a month and m_focused within the selectable range.
 */
#include "ui_kit/dates/calendar_month_grid.h"

#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace corvane::ui {

namespace {
constexpr int kColumns = 7;
// A 31-day month that starts on a Sunday has 6 blanks and needs 37 cells, more than five rows
// hold; the fixed count keeps the height steady from month to month.
constexpr int kRows = 6;
constexpr int kCellHeight = 44;
constexpr int kMinCellWidth = 44;
} // namespace

CalendarMonthGrid::CalendarMonthGrid(QDate firstSelectable, QDate lastSelectable, QWidget *parent)
    : QWidget(parent)
    , m_first(firstSelectable)
    , m_last(lastSelectable)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QDate today = QDate::currentDate();
    m_month = QDate(today.year(), today.month(), 1);
    m_focused = std::clamp(today, m_first, m_last);
    refreshName();
}

void CalendarMonthGrid::refreshName()
{
    setAccessibleName(QLocale().standaloneMonthName(m_month.month()) + QLatin1Char(' ') +
                      QString::number(m_month.year()));
}

QString CalendarMonthGrid::accessibleDayName(QDate day)
{
    return QLocale().toString(day, QLocale::LongFormat);
}

bool CalendarMonthGrid::isSelectable(QDate day) const
{
    return day.isValid() && day >= m_first && day <= m_last;
}

void CalendarMonthGrid::showMonth(QDate anyDayOfMonth)
{
    const QDate month(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    if (!month.isValid() || month == m_month)
        return;
    m_month = month;
    // Keeps the day of the month where it fits: from 31 March to April the focus lands on 30
    // April. The clamp may leave it in another month when the month shown lies past the selectable
    // range.
    if (m_focused.year() != month.year() || m_focused.month() != month.month())
        m_focused = std::clamp(QDate(month.year(), month.month(), std::min(m_focused.day(), month.daysInMonth())),
                               m_first, m_last);
    refreshName();
    update();
    Q_EMIT monthChanged(m_month);
}

void CalendarMonthGrid::setFocusedDay(QDate day)
{
    if (!day.isValid())
        return;
    day = std::clamp(day, m_first, m_last);
    // Set before showMonth, which then finds the focus already in the new month and leaves it.
    // showMonth returns early within the same month, hence the update here.
    m_focused = day;
    showMonth(day);
    update();
    Q_EMIT focusedDayChanged(day);
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(int(days().indexOf(day)));
        QAccessible::updateAccessibility(&event);
    }
}

QList<QDate> CalendarMonthGrid::days() const
{
    QList<QDate> out;
    for (int d = 1; d <= m_month.daysInMonth(); ++d)
        out << QDate(m_month.year(), m_month.month(), d);
    return out;
}

int CalendarMonthGrid::leadingBlanks() const
{
    // Weeks start on Monday (day of week 1).
    return m_month.dayOfWeek() - 1;
}

QRect CalendarMonthGrid::dayRect(QDate day) const
{
    if (day.year() != m_month.year() || day.month() != m_month.month())
        return {};
    // With 2 leading blanks the 10th has index 11, so column 4 of row 1.
    const int index = leadingBlanks() + day.day() - 1;
    const int column = index % kColumns;
    const int row = index / kColumns;
    // Neighbours share the same rounded edge, so spare pixels leave no gaps: at a width of 310 the
    // first column is 44 wide and the last 45, ending at 310.
    const int left = column * width() / kColumns;
    const int right = (column + 1) * width() / kColumns;
    return QRect(left, row * kCellHeight, right - left, kCellHeight);
}

QDate CalendarMonthGrid::dayAt(QPoint position) const
{
    if (position.x() < 0 || position.y() < 0 || position.x() >= width() || width() == 0)
        return {};
    const int column = position.x() * kColumns / width();
    const int row = position.y() / kCellHeight;
    // The reverse of dayRect: with 2 blanks and a width of 308, the point (180, 50) is column 4,
    // row 1, so 7 + 4 - 2 + 1 = 10. Blank cells give a number below 1 or past the month's end.
    const int day = row * kColumns + column - leadingBlanks() + 1;
    if (row >= kRows || day < 1 || day > m_month.daysInMonth())
        return {};
    return QDate(m_month.year(), m_month.month(), day);
}

DayWidget CalendarMonthGrid::dayWidget(QDate day) const
{
    const auto &c = colors();
    DayWidget w;
    w.date = day;
    w.isToday = day == QDate::currentDate();
    w.isDisabled = !isSelectable(day);
    w.isSelected = m_selection && m_selection->isEndpoint(day);
    const bool inRange = m_selection && m_selection->isComplete() && m_selection->contains(day);
    w.textStyle = AppTextStyles::manrope16Regular();
    w.textColor = c.darkText;
    if (w.isDisabled)
        w.textColor = withOpacity(c.greyText, 0.6);
    if (inRange && m_selection->dates().first() != m_selection->dates().last()) {
        // The band joins the two ends through the days between them.
        w.decoration.band = withOpacity(c.accentRed, 0.15);
        // In a range from the 10th to the 12th, the 10th has the band on its right, the 12th on
        // its left and the 11th on both sides.
        w.decoration.bandLeft = day != m_selection->dates().first();
        w.decoration.bandRight = day != m_selection->dates().last();
    }
    // Comes after the disabled colour so that a chosen end is white even outside the selectable
    // range. A chosen day does not get today's ring.
    if (w.isSelected) {
        w.textStyle = AppTextStyles::manrope16Bold();
        w.textColor = c.white;
        w.decoration.circle = c.accentRed;
    } else if (w.isToday) {
        w.decoration.ring = c.accentRed;
    }
    return w;
}

void CalendarMonthGrid::pick(QDate day)
{
    if (!isSelectable(day))
        return;
    m_focused = day;
    if (m_onPick)
        m_onPick(day);
    update();
}

QSize CalendarMonthGrid::sizeHint() const
{
    return QSize(kColumns * kMinCellWidth, kRows * kCellHeight);
}

void CalendarMonthGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const QDate &day : days())
        dayWidget(day).paint(p, dayRect(day));
    if (m_keyboardFocus && hasFocus()) {
        // Empty if the focused day is not in the month shown, and then no ring is drawn.
        const QRectF box = dayRect(m_focused);
        if (!box.isEmpty()) {
            p.setPen(QPen(colors().accentRed, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(2, 1, -2, -1), 6, 6);
        }
    }
}

void CalendarMonthGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pick(dayAt(event->position().toPoint()));
}

void CalendarMonthGrid::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(isSelectable(dayAt(event->position().toPoint())) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CalendarMonthGrid::keyPressEvent(QKeyEvent *event)
{
    // Steps past either end of the range are pulled back by setFocusedDay, and a step into another
    // month turns the page.
    switch (event->key()) {
    case Qt::Key_Left:
        setFocusedDay(m_focused.addDays(-1));
        break;
    case Qt::Key_Right:
        setFocusedDay(m_focused.addDays(1));
        break;
    case Qt::Key_Up:
        setFocusedDay(m_focused.addDays(-7));
        break;
    case Qt::Key_Down:
        setFocusedDay(m_focused.addDays(7));
        break;
    case Qt::Key_PageUp:
        setFocusedDay(m_focused.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        setFocusedDay(m_focused.addMonths(1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pick(m_focused);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_keyboardFocus = true;
    event->accept();
}

void CalendarMonthGrid::focusInEvent(QFocusEvent *event)
{
    // The ring appears for focus gained by Tab; after a click or a programmatic focus it waits for
    // the first handled key.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void CalendarMonthGrid::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QWidget::focusOutEvent(event);
    update();
}

} // namespace corvane::ui
