/*
 * Gives screen readers a table for the month grid, with one interface for each day shown. Days are
 * not QObjects, so child makes their interfaces on demand, registers them and keeps their ids by
 * date; the destructor removes them. Hit tests, focus and index lookups go through child as well,
 * so a given day keeps the same interface. States are read from the grid and presses sent to it,
 * so what is announced follows what is drawn.
 */
#include "ui_kit/dates/calendar_grid_accessible.h"

#include "ui_kit/dates/calendar_month_grid.h"

#include <QAccessibleActionInterface>

namespace corvane::ui {

namespace {

class DayAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DayAccessible(CalendarMonthGrid *grid, QDate day)
        : m_grid(grid)
        , m_day(day)
    {
    }

    // The QPointer turns null when the grid is destroyed, so an interface that is still held
    // reports itself invalid instead of reaching a dead widget.
    bool isValid() const override { return m_grid; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? CalendarMonthGrid::accessibleDayName(m_day) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_grid)
            return {};
        const QRect local = m_grid->dayRect(m_day);
        return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_grid)
            return s;
        // dayWidget also drives the painting. Its isSelected covers the ends of a range, so the
        // days between them are not reported as selected.
        const DayWidget look = m_grid->dayWidget(m_day);
        s.selectable = !look.isDisabled;
        s.disabled = look.isDisabled;
        s.selected = look.isSelected;
        s.focusable = true;
        s.focused = m_grid->hasFocus() && m_grid->focusedDay() == m_day;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters with two base classes: a plain this turned into a void pointer would
        // point at the wrong one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && m_grid)
            m_grid->pick(m_day);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CalendarMonthGrid> m_grid;
    QDate m_day;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Must match the class name with its namespaces as Qt's meta-object reports it; moving or
    // renaming the grid means changing it here. Null for other classes lets Qt ask its other
    // factories.
    if (className == QLatin1String("corvane::ui::CalendarMonthGrid") && object && object->isWidgetType())
        return new CalendarGridAccessible(static_cast<CalendarMonthGrid *>(object));
    return nullptr;
}

} // namespace

CalendarGridAccessible::CalendarGridAccessible(CalendarMonthGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

CalendarGridAccessible::~CalendarGridAccessible()
{
    for (QAccessible::Id id : std::as_const(m_days))
        QAccessible::deleteAccessibleInterface(id);
}

CalendarMonthGrid *CalendarGridAccessible::grid() const
{
    return static_cast<CalendarMonthGrid *>(widget());
}

int CalendarGridAccessible::childCount() const
{
    return int(grid()->days().size());
}

QAccessibleInterface *CalendarGridAccessible::child(int index) const
{
    const QList<QDate> days = grid()->days();
    if (index < 0 || index >= days.size())
        return nullptr;
    const QDate day = days.at(index);
    auto it = m_days.find(day);
    if (it == m_days.end())
        it = m_days.insert(day, QAccessible::registerAccessibleInterface(new DayAccessible(grid(), day)));
    return QAccessible::accessibleInterface(*it);
}

int CalendarGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i) {
        // Comparing pointers works because child hands out the registered interface for a day,
        // creating it if needed.
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *CalendarGridAccessible::childAt(int x, int y) const
{
    const QDate day = grid()->dayAt(grid()->mapFromGlobal(QPoint(x, y)));
    // The position is in screen coordinates; blank cells and points outside the grid give an
    // invalid day and so no child.
    return day.isValid() ? child(int(grid()->days().indexOf(day))) : nullptr;
}

QAccessibleInterface *CalendarGridAccessible::focusChild() const
{
    if (!grid()->hasFocus())
        return nullptr;
    return child(int(grid()->days().indexOf(grid()->focusedDay())));
}

void CalendarGridAccessible::install()
{
    // The static is initialised once, so a second card does not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace corvane::ui
