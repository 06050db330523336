/*
 * Wraps the calendar card in padding for its shadow and adapts it to a dialog page. The page turns
 * incoming date-times into local dates for the card, and the card's result back into local
 * midnights for the dialog's ending callback.
 */
#include "ui_kit/dates/app_calendar_date_picker.h"

#include "ui_kit/dates/app_calender_date_picker_widget.h"
#include "ui_kit/dates/calendar_month_grid.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::ui {

AppCalendarDatePicker::AppCalendarDatePicker(const QList<QDate> &selectedDates,
                                             std::function<void(std::optional<QList<QDate>>)> onResult, QWidget *parent)
    : QWidget(parent)
{
    setMaximumWidth(maxWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    m_card = new AppCalenderDatePickerWidget(selectedDates, std::move(onResult), this);
    layout->addWidget(m_card);
    setFocusProxy(m_card);
}

void AppCalendarDatePicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The parent paints before its children, so the card covers the middle of the shadow and the
    // part in the padding stays visible.
    paintBoxShadow(p, QRectF(m_card->geometry()), AppCalenderDatePickerWidget::radius,
                   AppCalenderDatePickerWidget::shadow());
}

AppCalendarDatePickerPage::AppCalendarDatePickerPage(std::optional<QList<QDateTime>> selectedDates, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppCalendarDatePickerPage"));
    QList<QDate> dates;
    // The day is the local one: 22:00 UTC on 4 May counts as 5 May two hours east of UTC.
    for (const QDateTime &dt : selectedDates.value_or(QList<QDateTime>{}))
        dates << dt.toLocalTime().date();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picker = new AppCalendarDatePicker(dates, [this](std::optional<QList<QDate>> result) {
        // m_ending arrives through setDialogEnding after construction, so it is read when the
        // result comes; without it the result is dropped.
        if (!m_ending)
            return;
        if (!result) {
            // Nothing: the dialog goes without a result.
            m_ending(std::nullopt);
            return;
        }
        // An empty choice is still a result and ends the dialog with an empty list, unlike Cancel.
        QList<QDateTime> chosen;
        for (const QDate &d : *result)
            chosen << QDateTime(d, QTime(0, 0));
        m_ending(QVariant::fromValue(chosen));
    });
    layout->addWidget(m_picker, 0, Qt::AlignCenter);
    setFocusProxy(m_picker);
}

QSize AppCalendarDatePickerPage::sizeHint() const
{
    const QSize picker = m_picker->sizeHint();
    return QSize(AppCalendarDatePicker::maxWidth, picker.height());
}

// The page is the timer's context, so the call is dropped if the page is destroyed first.
void AppCalendarDatePickerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The overlay takes the focus as it opens; the calendar takes it over right after.
    QTimer::singleShot(0, this, [this] { m_picker->card()->grid()->setFocus(Qt::OtherFocusReason); });
}

} // namespace corvane::ui
