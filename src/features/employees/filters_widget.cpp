/*
 * Lays out the filter row and connects it to the bloc in both directions. The kDropdowns table
 * drives it: each entry pairs a title with the state member to show and the bloc method to call.
 * User choices go out through callbacks that hold the bloc weakly, and new state comes back
 * through render, which hands the options to the dropdowns. A new option filter therefore starts
 * with a new entry in that table.
 */
#include "features/employees/filters_widget.h"

#include "core/localization/app_localization.h"
#include "features/employees/employees_bloc.h"
#include "features/paged_list/date_filter_widget.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/filters/filter_dropdown_wrapper.h"
#include "ui_kit/layout/flow_layout.h"
#include "ui_kit/page/page_metrics.h"

#include <QHBoxLayout>

namespace corvane {

namespace {
using Change = void (EmployeesBloc::*)(ui::FilterOptionMap);
using Field = FilterState FiltersState::*;

// Member pointers let one loop serve all the filters: field picks the map to read from a
// FiltersState, change the bloc method that receives the edited map.
struct Dropdown
{
    const char *title;
    Field field;
    Change change;
};

// In the order the row shows them.
const Dropdown kDropdowns[] = {
    {"filters.securityStatus", &FiltersState::securityStatus, &EmployeesBloc::securityStatusFilterChange},
    {"filters.jobPosition", &FiltersState::jobPosition, &EmployeesBloc::jobPositionFilterChange},
    {"filters.unit", &FiltersState::unit, &EmployeesBloc::unitFilterChange},
    {"filters.department", &FiltersState::department, &EmployeesBloc::departmentFilterChange},
    {"filters.division", &FiltersState::division, &EmployeesBloc::divisionFilterChange},
    {"filters.office", &FiltersState::office, &EmployeesBloc::officeFilterChange},
    {"filters.workFormat", &FiltersState::workFormat, &EmployeesBloc::workFormatFilterChange},
};

QString translated(const char *key)
{
    return AppLocalization::translate(QString::fromLatin1(key));
}
} // namespace

FiltersWidget::FiltersWidget(std::weak_ptr<EmployeesBloc> bloc, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ui::PageMetrics::listGap);
    auto *filters = new QWidget(this);
    auto *flow = new ui::FlowLayout(filters);
    m_dates = new DateFilterWidget(
        [bloc] {
            if (auto b = bloc.lock())
                b->dateChangeAction();
        },
        {}, filters);
    flow->addWidget(m_dates);
    for (const Dropdown &d : kDropdowns) {
        // The callback copies the method pointer for its own filter. The bloc is dereferenced
        // before the call because shared_ptr has no ->* operator.
        auto *dropdown = new ui::FilterDropdownWrapper(
            translated(d.title), {},
            [bloc, change = d.change](const ui::FilterOptionMap &map) {
                if (auto b = bloc.lock())
                    ((*b).*change)(map);
            },
            filters);
        flow->addWidget(dropdown);
        // Appended in table order, which setFilters relies on to match dropdown i with
        // kDropdowns[i].
        m_dropdowns << dropdown;
    }
    // The stretch of 1 gives the filters all spare width, so the flow layout wraps late and the
    // two buttons keep their own size at the right.
    row->addWidget(filters, 1, Qt::AlignTop);
    m_reset = new ui::AppButton(
        [bloc] {
            if (auto b = bloc.lock())
                b->resetFiltersAction();
        },
        translated("common.reset"), ui::AppIcons::retry(), ui::AppButtonType::secondary,
        ui::AppTextStyles::manrope14Regular(), this);
    m_apply = new ui::AppButton(
        [bloc] {
            if (auto b = bloc.lock())
                b->applyFiltersAction();
        },
        translated("common.apply"), {}, ui::AppButtonType::primary, ui::AppTextStyles::manrope14Regular(), this);
    row->addWidget(m_reset, 0, Qt::AlignTop);
    row->addWidget(m_apply, 0, Qt::AlignTop);
}

void FiltersWidget::render(const EmployeesState &state)
{
    // While the options are unknown the row is hidden and its dropdowns are left untouched.
    setVisible(state.filtersState.has_value());
    if (state.filtersState)
        setFilters(*state.filtersState);
}

void FiltersWidget::setFilters(const FiltersState &filters)
{
    for (int i = 0; i < m_dropdowns.size(); ++i) {
        const ui::FilterOptionMap &map = (filters.*kDropdowns[i].field).filterData;
        // A dropdown that already holds this map is skipped, so a change to one filter does not
        // set the options of the other six again.
        if (m_dropdowns.at(i)->options() != map)
            m_dropdowns.at(i)->setOptions(map);
    }
}

} // namespace corvane
