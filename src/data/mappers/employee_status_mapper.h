/*
 * Declares the conversion of employee statuses, from a single one up to a page.
 */
#pragma once

#include "domain/employee/employee_status.h"
#include "domain/paging/pagination_model.h"

namespace corvane {

namespace protocol {
// The entity has the same name as the domain type, so the namespace is what tells source from
// result.
struct EmployeeStatus;
struct EmployeeStatusesPaginationModel;
} // namespace protocol

struct EmployeeStatusMapper
{
    static domain::EmployeeStatus fromEntity(const protocol::EmployeeStatus &entity);
    // The server's order is kept.
    static QList<domain::EmployeeStatus> fromListEntity(const QList<protocol::EmployeeStatus> &entities);
    // Stamped now.
    static domain::PaginationModel<domain::EmployeeStatus>
    fromPaginationEntity(const protocol::EmployeeStatusesPaginationModel &entity);
};

} // namespace corvane
