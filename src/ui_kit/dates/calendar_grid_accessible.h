#pragma once

#include <QAccessibleWidget>
#include <QDate>
#include <QHash>

namespace corvane::ui {

class CalendarMonthGrid;

// What assistive technology sees of the month grid: a table whose children are the days of the month
// shown, each named by its full date, with selected, focused and disabled states and a "Press" action.
class CalendarGridAccessible : public QAccessibleWidget
{
public:
    explicit CalendarGridAccessible(CalendarMonthGrid *grid);
    ~CalendarGridAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    CalendarMonthGrid *grid() const;

    // The factory entry for the grid; installed once.
    static void install();

private:
    mutable QHash<QDate, QAccessible::Id> m_days;
};

} // namespace corvane::ui
