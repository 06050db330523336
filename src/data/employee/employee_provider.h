#pragma once

#include "domain/employee/employee_status.h"
#include "domain/employee/employee_statuses_filters.h"
#include "domain/employee/fetch_employees_payload.h"
#include "domain/paging/pagination_model.h"

#include <QCoroTask>

namespace corvane {

// The administrators' employee calls of the application server, in domain terms.
class EmployeeProvider
{
public:
    virtual ~EmployeeProvider() = default;
    virtual QCoro::Task<domain::PaginationModel<domain::EmployeeStatus>>
    fetchEmployees(domain::FetchEmployeesPayload payload) = 0;
    virtual QCoro::Task<domain::EmployeeStatusesFilters> fetchEmployeeStatusesFilters() = 0;
};

} // namespace corvane
