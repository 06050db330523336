#pragma once

#include "ui_kit/dates/date_range_selection.h"
#include "ui_kit/theme/box_shadow.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::ui {

class AppLabel;
class CalendarMonthGrid;
class PaintedButton;

// The calendar card: month title with arrows, weekday labels from Monday, the month grid in range
// mode, and OK / Cancel. OK hands back the range (one day, two days or nothing chosen: empty);
// Cancel restores the selection the card opened with and hands back nothing.
class AppCalenderDatePickerWidget : public QWidget
{
    Q_OBJECT

public:
    AppCalenderDatePickerWidget(const QList<QDate> &initialSelectedDates,
                                std::function<void(std::optional<QList<QDate>>)> onResult, QWidget *parent = nullptr);

    QList<QDate> selectedDates() const { return m_selection.dates(); }
    CalendarMonthGrid *grid() const { return m_grid; }
    AppLabel *title() const { return m_title; }
    PaintedButton *okButton() const { return m_ok; }
    PaintedButton *cancelButton() const { return m_cancel; }
    QWidget *previousMonthButton() const { return m_previousMonth; }
    QWidget *nextMonthButton() const { return m_nextMonth; }

    void confirm();
    void cancel();

    static constexpr qreal radius = 13;
    // Black at about 3 %, 10 below, blurred over 60; painted by the picker around the card.
    static BoxShadow shadow();
    static QDate firstSelectable();
    static QDate lastSelectable();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refreshTitle();

    DateRangeSelection m_selection;
    DateRangeSelection m_initial;
    std::function<void(std::optional<QList<QDate>>)> m_onResult;
    CalendarMonthGrid *m_grid = nullptr;
    AppLabel *m_title = nullptr;
    QWidget *m_previousMonth = nullptr;
    QWidget *m_nextMonth = nullptr;
    PaintedButton *m_ok = nullptr;
    PaintedButton *m_cancel = nullptr;
};

} // namespace corvane::ui
