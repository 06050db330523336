#pragma once

#include "domain/employee/employee_statuses_filters.h"

namespace corvane {

namespace protocol {
struct EmployeeStatusesFilters;
}

struct EmployeeStatusesFiltersMapper
{
    // Each catalogue sorted by its display text; the statuses keep the server's order.
    static domain::EmployeeStatusesFilters fromEntity(const protocol::EmployeeStatusesFilters &entity);
};

} // namespace corvane
