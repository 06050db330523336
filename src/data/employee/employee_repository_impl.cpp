/*
 * Hands both employee calls straight to the provider.
 */
#include "data/employee/employee_repository_impl.h"

#include "data/employee/employee_provider.h"

namespace corvane {

QCoro::Task<domain::PaginationModel<domain::EmployeeStatus>>
EmployeeRepositoryImpl::fetchEmployees(domain::FetchEmployeesPayload payload)
{
    // This is not a coroutine: the provider's own task is returned, so awaiting it awaits the
    // provider's work.
    return m_provider->fetchEmployees(std::move(payload));
}

QCoro::Task<domain::EmployeeStatusesFilters> EmployeeRepositoryImpl::fetchEmployeeStatusesFilters()
{
    return m_provider->fetchEmployeeStatusesFilters();
}

} // namespace corvane
