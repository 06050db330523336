/*
 * Joins a user record with that user's security status, and builds lists and pages from this
 * single conversion.
 */
#include "data/mappers/employee_status_mapper.h"

#include "data/mappers/mapped_list.h"
#include "data/mappers/pagination_data_mapper.h"
#include "data/mappers/user_mapper.h"
#include "data/mappers/user_security_status_mapper.h"
#include "protocol/entities/employee.h"

namespace corvane {

domain::EmployeeStatus EmployeeStatusMapper::fromEntity(const protocol::EmployeeStatus &entity)
{
    return domain::EmployeeStatus{.user = UserMapper::fromEntity(entity.user),
                                  .securityStatus = UserSecurityStatusMapper::fromEntity(entity.securityStatus)};
}

QList<domain::EmployeeStatus> EmployeeStatusMapper::fromListEntity(const QList<protocol::EmployeeStatus> &entities)
{
    return mappedList(entities, &EmployeeStatusMapper::fromEntity);
}

domain::PaginationModel<domain::EmployeeStatus>
EmployeeStatusMapper::fromPaginationEntity(const protocol::EmployeeStatusesPaginationModel &entity)
{
    // The items and the page numbers are converted independently: the total count is the one the
    // server sent and is not compared with the number of items here.
    return domain::PaginationModel<domain::EmployeeStatus>::create(
        fromListEntity(entity.items), PaginationDataMapper::fromEntity(entity.paginationData));
}

} // namespace corvane
