#pragma once

#include "ui_kit/dates/date_range_selection.h"
#include "ui_kit/dates/day_widget.h"

#include <QDate>
#include <QWidget>

#include <functional>

namespace corvane::ui {

// One month of days in rows of weeks starting on Monday, painted. A click or Enter/Space picks a day;
// the arrows move the keyboard's day, Page Up/Down a month; the month shown follows the keyboard's
// day. Each day is exposed to assistive technology with its full date as its name.
class CalendarMonthGrid : public QWidget
{
    Q_OBJECT

public:
    CalendarMonthGrid(QDate firstSelectable, QDate lastSelectable, QWidget *parent = nullptr);

    void setSelection(const DateRangeSelection *selection)
    {
        m_selection = selection;
        update();
    }
    void setOnPick(std::function<void(QDate)> onPick) { m_onPick = std::move(onPick); }

    // The first day of the month shown.
    QDate month() const { return m_month; }
    void showMonth(QDate anyDayOfMonth);
    QDate focusedDay() const { return m_focused; }
    void setFocusedDay(QDate day);
    bool isSelectable(QDate day) const;

    // Days of the month shown, in order, and where each is drawn.
    QList<QDate> days() const;
    QRect dayRect(QDate day) const;
    QDate dayAt(QPoint position) const;
    // The look the calendar gives a day.
    DayWidget dayWidget(QDate day) const;
    void pick(QDate day);

    QSize sizeHint() const override;
    static QString accessibleDayName(QDate day);

Q_SIGNALS:
    void monthChanged(QDate month);
    void focusedDayChanged(QDate day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int leadingBlanks() const;
    // The grid is named by the month it shows.
    void refreshName();

    QDate m_first;
    QDate m_last;
    QDate m_month;
    QDate m_focused;
    const DateRangeSelection *m_selection = nullptr;
    std::function<void(QDate)> m_onPick;
    bool m_keyboardFocus = false;
};

} // namespace corvane::ui
