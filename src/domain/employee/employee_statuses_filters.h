#pragma once

#include "domain/device/security_status.h"
#include "domain/employee/job_position.h"
#include "domain/employee/office.h"
#include "domain/employee/org_unit.h"
#include "domain/employee/work_format.h"

#include <QList>

namespace corvane::domain {

// Everything the employee filters can offer: the catalogues sorted by their display text, the
// statuses in the server's order.
struct EmployeeStatusesFilters
{
    QList<OrgUnit> departments;
    QList<OrgUnit> divisions;
    QList<OrgUnit> units;
    QList<JobPosition> jobPositions;
    QList<WorkFormat> workFormats;
    QList<Office> offices;
    QList<SecurityStatus> sessionStatuses;
};

} // namespace corvane::domain
