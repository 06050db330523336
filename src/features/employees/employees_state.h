#pragma once

#include "domain/employee/employee_status.h"
#include "features/employees/filters_state.h"
#include "features/paged_list/paged_list_event.h"
#include "features/paged_list/paged_list_state.h"
#include "ui_kit/filters/filter_option_item.h"

#include <optional>
#include <variant>

namespace corvane {

// Every employee's standing, a page at a time, for the chosen days and options. The options arrive
// with the first page that loads.
struct EmployeesState : PagedListState<EmployeesState, domain::EmployeeStatus>
{
    std::optional<FiltersState> filtersState;

    bool operator==(const EmployeesState &) const = default;

    // Today only, no options yet.
    static EmployeesState initial();
};

// What one load answers: the page and the options it was asked for with.
struct EmployeesLoad
{
    domain::PaginationModel<domain::EmployeeStatus> page;
    FiltersState filters;
};

struct SelectEmployeeAction
{
    qint64 id = 0;
};
struct ApplyFiltersAction
{
};
struct RestFiltersAction
{
};
// The dropdowns hand over their whole map after every change; `Field` is the filter it belongs to.
template<std::optional<ui::FilterOptionMap> FiltersChange::*Field> struct OptionFilterChange
{
    ui::FilterOptionMap filterData;
};
using OnSecurityStatusFilterChange = OptionFilterChange<&FiltersChange::securityStatusFilterData>;
using OnJobPositionFilterChange = OptionFilterChange<&FiltersChange::jobPositionFilterData>;
using OnUnitFilterChange = OptionFilterChange<&FiltersChange::unitFilterData>;
using OnDepartmentFilterChange = OptionFilterChange<&FiltersChange::departmentFilterData>;
using OnDivisionFilterChange = OptionFilterChange<&FiltersChange::divisionFilterData>;
using OnOfficeFilterChange = OptionFilterChange<&FiltersChange::officeFilterData>;
using OnWorkFormatFilterChange = OptionFilterChange<&FiltersChange::workFormatFilterData>;

using EmployeesEvent = std::variant<LoadAction, RefreshAction, DateChangeAction, ChangePageAction, SelectEmployeeAction,
                                    ApplyFiltersAction, RestFiltersAction, OnSecurityStatusFilterChange,
                                    OnJobPositionFilterChange, OnUnitFilterChange, OnDepartmentFilterChange,
                                    OnDivisionFilterChange, OnOfficeFilterChange, OnWorkFormatFilterChange>;

} // namespace corvane
