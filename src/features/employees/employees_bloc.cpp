/*
 * Runs the Employees list: it loads pages of employee statuses for the chosen dates and filters
 * and opens the history of one employee. The first successful load also brings the filter
 * catalogues, which the state then carries along with the user's choices. Picking dates or options
 * only changes what is shown; applying or resetting them goes through reloadFirstPage(), which
 * empties the list and starts again at page 1. fetch() works from the state it is given, and
 * loadedState() merges the result into the current one.
 */
#include "features/employees/employees_bloc.h"

#include "core/registry/registry.h"
#include "core/utils/date_time_utils.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEmployees, "corvane.employees")

namespace corvane {

EmployeesState EmployeesState::initial()
{
    EmployeesState state;
    // The list opens on today alone, the same single date that RestFiltersAction goes back to.
    state.filterDates = {DateTimeUtils::today()};
    return state;
}

EmployeesBloc::EmployeesBloc(std::shared_ptr<domain::FetchEmployeeStatusesFiltersUseCase> fetchFilters,
                             std::shared_ptr<domain::FetchEmployeesUseCase> fetchEmployees,
                             std::shared_ptr<AppRouter> router)
    : PagedListBloc(EmployeesState::initial(), std::move(router))
    , m_fetchFilters(std::move(fetchFilters))
    , m_fetchEmployees(std::move(fetchEmployees))
{
}

std::shared_ptr<EmployeesBloc>
EmployeesBloc::make(std::shared_ptr<domain::FetchEmployeeStatusesFiltersUseCase> fetchFilters,
                    std::shared_ptr<domain::FetchEmployeesUseCase> fetchEmployees, std::shared_ptr<AppRouter> router)
{
    std::shared_ptr<EmployeesBloc> bloc(
        new EmployeesBloc(std::move(fetchFilters), std::move(fetchEmployees), std::move(router)));
    // Asked for after construction, when the virtual calls of the base class resolve to the
    // overrides of this class.
    bloc->refresh();
    return bloc;
}

std::shared_ptr<EmployeesBloc> EmployeesBloc::create()
{
    auto &r = Registry::instance();
    return make(r.get<domain::FetchEmployeeStatusesFiltersUseCase>(), r.get<domain::FetchEmployeesUseCase>(),
                r.get<AppRouter>());
}

QCoro::Task<> EmployeesBloc::handle(EmployeesEvent event)
{
    return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
}

QCoro::Task<> EmployeesBloc::on(SelectEmployeeAction select)
{
    if (!router())
        co_return;
    // A failure to open the route is logged and goes no further, so the list stays as it was.
    try {
        // These are the dates now on the screen, which may have been picked but not yet applied to
        // the list.
        router()->push(Route::userDevicesHistory(select.id, state().filterDates));
    } catch (const std::exception &e) {
        qCWarning(lcEmployees).noquote() << "the employee's history could not be opened:" << e.what();
    }
}

QCoro::Task<> EmployeesBloc::on(ApplyFiltersAction)
{
    // Apply passes no new dates and no reset: the dates and options already shown are what gets
    // loaded.
    reloadFirstPage(std::nullopt, false);
    co_return;
}

QCoro::Task<> EmployeesBloc::on(RestFiltersAction)
{
    // Unlike picking a date by hand, a reset loads at once, without waiting for Apply.
    reloadFirstPage(QList<QDateTime>{DateTimeUtils::today()}, true);
    co_return;
}

QCoro::Task<EmployeesLoad> EmployeesBloc::fetch(const EmployeesState &state)
{
    // The catalogues are asked for until a load with them succeeds, then kept for the screen's life.
    FiltersState filters;
    if (state.filtersState) {
        filters = *state.filtersState;
    } else {
        // Awaited before the page because the page request needs the ids held in these filters. If
        // this call throws, the load ends here and no page is asked for.
        const domain::EmployeeStatusesFilters catalogues = co_await m_fetchFilters->execute(NoParams{});
        filters = FiltersState::fromFiltersData(catalogues);
    }
    // The ids are read from the local filters, not from state.filtersState, which is still empty
    // during the first load.
    const domain::FetchEmployeesPayload payload{.page = state.paginationConfigState.page,
                                                .countPerPage = state.paginationConfigState.countPerPage,
                                                .startDate = state.startDate(),
                                                .endDate = state.endDate(),
                                                .departmentIds = filters.departmentIds(),
                                                .divisionIds = filters.divisionIds(),
                                                .unitIds = filters.unitIds(),
                                                .jobPositionIds = filters.jobPositionIds(),
                                                .workFormatIds = filters.workFormatIds(),
                                                .officeIds = filters.officeIds(),
                                                .sessionStatuses = filters.selectedSecurityStatuses()};
    // Awaited into a local first: GCC 12 destroys a temporary awaited inside a braced initialiser
    // twice.
    domain::PaginationModel<domain::EmployeeStatus> page = co_await m_fetchEmployees->execute(payload);
    // The filters travel with the page, so a first set is stored only when both requests have
    // succeeded.
    co_return EmployeesLoad{std::move(page), std::move(filters)};
}

EmployeesState EmployeesBloc::loadedState(const EmployeesState &current, EmployeesLoad loaded)
{
    EmployeesState next = pageShown(current, std::move(loaded.page));
    // Options chosen while the page was on its way are the user's newest choice: only a first set
    // of options is taken from the load.
    if (!next.filtersState)
        next.filtersState = std::move(loaded.filters);
    return next;
}

void EmployeesBloc::onDatesPicked(QList<QDateTime> dates)
{
    // Shown at once, loaded with Apply.
    emitState(state().copyWith({.filterDates = std::move(dates)}));
}

QCoro::Task<> EmployeesBloc::changeFilters(FiltersChange change)
{
    EmployeesState next = state();
    // Until the catalogues have arrived there are no options to change, and the state is emitted
    // as it was.
    if (next.filtersState)
        next.filtersState = next.filtersState->copyWith(change);
    emitState(std::move(next));
    co_return;
}

// Given dates replace the shown ones, while nullopt leaves them. The page goes back to 1 because
// an old page number may not exist under the new filters: at 20 rows a page, page 7 of 140 rows is
// gone once a filter leaves 12.
void EmployeesBloc::reloadFirstPage(std::optional<QList<QDateTime>> dates, bool resetFilters)
{
    // The new filters are shown at once; a page of the old ones must not land under them.
    EmployeesState next = state().copyWith({.model = domain::PaginationModel<domain::EmployeeStatus>::empty(),
                                            .filterDates = dates,
                                            .isNextLoading = true,
                                            .page = 1});
    // With no catalogues loaded yet there is nothing to reset, and the coming load will ask for
    // them.
    if (resetFilters && next.filtersState)
        next.filtersState = next.filtersState->reset();
    restartDebouncedLoad(std::move(next));
}

} // namespace corvane
