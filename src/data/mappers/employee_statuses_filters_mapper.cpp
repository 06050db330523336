/*
 * Builds the filter choices for employee statuses by passing each list to the mapper of its kind;
 * departments, divisions and units share one mapper because they have the same entity type.
 */
#include "data/mappers/employee_statuses_filters_mapper.h"

#include "data/mappers/job_position_mapper.h"
#include "data/mappers/office_mapper.h"
#include "data/mappers/org_unit_mapper.h"
#include "data/mappers/security_status_mapper.h"
#include "data/mappers/work_format_mapper.h"
#include "protocol/entities/employee.h"

namespace corvane {

domain::EmployeeStatusesFilters
EmployeeStatusesFiltersMapper::fromEntity(const protocol::EmployeeStatusesFilters &entity)
{
    // The order is decided in the list mappers: the catalogues go through sortedByText, the
    // statuses through mappedList alone.
    return domain::EmployeeStatusesFilters{
        .departments = OrgUnitMapper::fromListEntity(entity.departments),
        .divisions = OrgUnitMapper::fromListEntity(entity.divisions),
        .units = OrgUnitMapper::fromListEntity(entity.units),
        .jobPositions = JobPositionMapper::fromListEntity(entity.jobPositions),
        .workFormats = WorkFormatMapper::fromListEntity(entity.workFormats),
        .offices = OfficeMapper::fromListEntity(entity.offices),
        .sessionStatuses = SecurityStatusMapper::fromListEntity(entity.sessionStatuses),
    };
}

} // namespace corvane
