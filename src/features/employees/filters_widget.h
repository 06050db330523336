#pragma once

#include <QWidget>

#include <memory>

namespace corvane {

namespace ui {
class FilterDropdownWrapper;
}
class DateFilterWidget;
class EmployeesBloc;
struct EmployeesState;
struct FiltersState;

// The filter row of the Employees screen: the period and the seven option dropdowns wrapping on the
// left, Reset and Apply on the right. Choices only change the state; Apply loads them.
class FiltersWidget : public QWidget
{
    Q_OBJECT

public:
    FiltersWidget(std::weak_ptr<EmployeesBloc> bloc, QWidget *parent = nullptr);

    // The row stands only once the options are known.
    void render(const EmployeesState &state);
    void setFilters(const FiltersState &filters);
    DateFilterWidget *dateFilter() const { return m_dates; }
    QList<ui::FilterDropdownWrapper *> dropdowns() const { return m_dropdowns; }
    QWidget *resetButton() const { return m_reset; }
    QWidget *applyButton() const { return m_apply; }

private:
    DateFilterWidget *m_dates = nullptr;
    QList<ui::FilterDropdownWrapper *> m_dropdowns;
    QWidget *m_reset = nullptr;
    QWidget *m_apply = nullptr;
};

} // namespace corvane
