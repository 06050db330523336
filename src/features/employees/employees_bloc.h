/*
 * Takes what the user does on the Employees screen as small event values and answers them in
 * overloads of on that return coroutine tasks. The public action methods wrap their argument in an
 * event and pass it to add, so widgets reach neither the state nor the use cases. The seven option
 * filter events meet in one template, which reduces each to a FiltersChange and hands it to
 * changeFilters. fetch and loadedState exchange an EmployeesLoad, so a page travels together with
 * its filters.
 */
#pragma once

#include "features/employees/employees_state.h"
#include "features/paged_list/paged_list_bloc.h"

namespace corvane {

namespace domain {
// Names are enough here because the header holds the use cases only through shared_ptr.
class FetchEmployeesUseCase;
class FetchEmployeeStatusesFiltersUseCase;
} // namespace domain

// The administrators' list of employees. Dates and options only change the state; Apply and Reset
// load, on the timer page changes use, so a page click right after Apply replaces its load.
class EmployeesBloc : public PagedListBloc<EmployeesState, domain::EmployeeStatus, EmployeesEvent, EmployeesLoad>
{
public:
    // Starts loading page 1 at once.
    static std::shared_ptr<EmployeesBloc>
    make(std::shared_ptr<domain::FetchEmployeeStatusesFiltersUseCase> fetchFilters,
         std::shared_ptr<domain::FetchEmployeesUseCase> fetchEmployees, std::shared_ptr<AppRouter> router);
    static std::shared_ptr<EmployeesBloc> create();

    void selectEmployeeAction(qint64 id) { add(SelectEmployeeAction{id}); }
    void applyFiltersAction() { add(ApplyFiltersAction{}); }
    void resetFiltersAction() { add(RestFiltersAction{}); }
    // The map is taken by value and moved into the event, so the event does not depend on the
    // dropdown's own map staying alive.
    void securityStatusFilterChange(ui::FilterOptionMap data) { add(OnSecurityStatusFilterChange{std::move(data)}); }
    void jobPositionFilterChange(ui::FilterOptionMap data) { add(OnJobPositionFilterChange{std::move(data)}); }
    void unitFilterChange(ui::FilterOptionMap data) { add(OnUnitFilterChange{std::move(data)}); }
    void departmentFilterChange(ui::FilterOptionMap data) { add(OnDepartmentFilterChange{std::move(data)}); }
    void divisionFilterChange(ui::FilterOptionMap data) { add(OnDivisionFilterChange{std::move(data)}); }
    void officeFilterChange(ui::FilterOptionMap data) { add(OnOfficeFilterChange{std::move(data)}); }
    void workFormatFilterChange(ui::FilterOptionMap data) { add(OnWorkFormatFilterChange{std::move(data)}); }

protected:
    // Protected, so outside code gets the bloc from make or create in a shared_ptr, which the
    // weak_ptr captures in the screen and the filter row rely on.
    EmployeesBloc(std::shared_ptr<domain::FetchEmployeeStatusesFiltersUseCase> fetchFilters,
                  std::shared_ptr<domain::FetchEmployeesUseCase> fetchEmployees, std::shared_ptr<AppRouter> router);
    QCoro::Task<> handle(EmployeesEvent event) override;
    QCoro::Task<EmployeesLoad> fetch(const EmployeesState &state) override;
    EmployeesState loadedState(const EmployeesState &current, EmployeesLoad loaded) override;
    void onDatesPicked(QList<QDateTime> dates) override;

private:
    using PagedListBloc::on;
    // The using line above is needed because declaring on in this class would otherwise hide the
    // base's overloads for the shared list events.
    QCoro::Task<> on(SelectEmployeeAction select);
    QCoro::Task<> on(ApplyFiltersAction);
    QCoro::Task<> on(RestFiltersAction);
    // Any of the seven option filters: only the state changes, Apply loads.
    template<std::optional<ui::FilterOptionMap> FiltersChange::*Field>
    QCoro::Task<> on(OptionFilterChange<Field> change)
    {
        // Starts with all seven fields unset, and unset means keep. An OnUnitFilterChange fills
        // unitFilterData alone, so the other six filters stay as they are.
        FiltersChange fields;
        fields.*Field = std::move(change.filterData);
        // Not a coroutine itself: it returns the task of changeFilters, which takes the change by
        // value, so nothing refers to this local after the return.
        return changeFilters(std::move(fields));
    }

    QCoro::Task<> changeFilters(FiltersChange change);
    void reloadFirstPage(std::optional<QList<QDateTime>> dates, bool resetFilters);

    std::shared_ptr<domain::FetchEmployeeStatusesFiltersUseCase> m_fetchFilters;
    std::shared_ptr<domain::FetchEmployeesUseCase> m_fetchEmployees;
};

} // namespace corvane
