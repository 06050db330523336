/*
 * The contract for the employee list: pages of employees with their standing, and the choices that
 * can narrow those pages.
 */
#pragma once

#include "domain/employee/employee_status.h"
#include "domain/employee/employee_statuses_filters.h"
#include "domain/employee/fetch_employees_payload.h"
#include "domain/paging/pagination_model.h"

#include <QCoroTask>

namespace corvane::domain {

class EmployeeRepository
{
public:
    virtual ~EmployeeRepository() = default;
    // By value, so the filter lists stay alive in a coroutine implementation.
    virtual QCoro::Task<PaginationModel<EmployeeStatus>> fetchEmployees(FetchEmployeesPayload payload) = 0;
    virtual QCoro::Task<EmployeeStatusesFilters> fetchEmployeeStatusesFilters() = 0;
};

} // namespace corvane::domain
