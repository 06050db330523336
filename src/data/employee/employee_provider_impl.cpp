/*
 * Fetches employee statuses and the available filters from the application server, translating
 * between domain and protocol types. A request passes through toInput() and ServerPodProvider, and
 * a mapper turns the answer back into domain terms. Errors from the call propagate to whoever
 * awaits the task.
 */
#include "data/employee/employee_provider_impl.h"

#include "data/mappers/employee_status_mapper.h"
#include "data/mappers/employee_statuses_filters_mapper.h"
#include "data/mappers/security_status_mapper.h"
#include "data/server_pod/server_pod_provider.h"
#include "protocol/entities/employee.h"

namespace corvane {

protocol::EmployeeStatusesInput EmployeeProviderImpl::toInput(const domain::FetchEmployeesPayload &payload)
{
    // C++ requires designated initialisers to follow the declaration order of the members, so a
    // new field must be placed accordingly. Only the session statuses are converted; the dates and
    // id lists pass unchanged.
    const protocol::EmployeeStatusesFilterInput filter{
        .startDate = payload.startDate,
        .endDate = payload.endDate,
        .departmentIds = payload.departmentIds,
        .divisionIds = payload.divisionIds,
        .unitIds = payload.unitIds,
        .jobPositionIds = payload.jobPositionIds,
        .workFormatIds = payload.workFormatIds,
        .officeIds = payload.officeIds,
        .sessionStatuses = SecurityStatusMapper::toListEntity(payload.sessionStatuses),
    };
    // Paging values go out as given: page 2 with 20 per page is sent as exactly 2 and 20.
    return protocol::EmployeeStatusesInput{
        .page = payload.page, .countPerPage = payload.countPerPage, .filter = filter};
}

QCoro::Task<domain::PaginationModel<domain::EmployeeStatus>>
EmployeeProviderImpl::fetchEmployees(domain::FetchEmployeesPayload payload)
{
    // The input is a local of the coroutine, so it stays alive while the call below is suspended.
    const protocol::EmployeeStatusesInput input = toInput(payload);
    const protocol::EmployeeStatusesPaginationModel page = co_await m_serverPod->employeesStatuses(input);
    co_return EmployeeStatusMapper::fromPaginationEntity(page);
}

QCoro::Task<domain::EmployeeStatusesFilters> EmployeeProviderImpl::fetchEmployeeStatusesFilters()
{
    const protocol::EmployeeStatusesFilters filters = co_await m_serverPod->employeeStatusesFilters();
    co_return EmployeeStatusesFiltersMapper::fromEntity(filters);
}

} // namespace corvane
