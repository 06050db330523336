/*
 * Answers the employee calls as JSON: the caller's own user entity, a filtered and paged list of
 * employees with their verdicts and open sessions, and the catalogue's filters. The last two are
 * for administrators, so requireAdmin comes first in them and throws before any input is read.
 */
#include "employee_endpoints.h"

#include "endpoint_error.h"
#include "paging_input.h"
#include "server_context.h"
#include "wire_input.h"

namespace corvane::devserver {

namespace {

void requireAdmin(const Caller &caller)
{
    if (!caller.user.isAdmin)
        throw EndpointError(EndpointError::userNoPermission, QStringLiteral("Only administrators may list employees"));
}

// An absent list becomes an empty one, so the filter can't tell a list not given from one given
// empty.
EmployeeFilter toFilter(const protocol::EmployeeStatusesFilterInput &in)
{
    EmployeeFilter f;
    f.range = PagingInput::range(in.startDate, in.endDate);
    f.departmentIds = in.departmentIds.value_or(QList<qint64>{});
    f.divisionIds = in.divisionIds.value_or(QList<qint64>{});
    f.unitIds = in.unitIds.value_or(QList<qint64>{});
    f.jobPositionIds = in.jobPositionIds.value_or(QList<qint64>{});
    f.workFormatIds = in.workFormatIds.value_or(QList<qint64>{});
    f.officeIds = in.officeIds.value_or(QList<qint64>{});
    for (const protocol::SecurityStatus status : in.sessionStatuses.value_or(QList<protocol::SecurityStatus>{}))
        f.verdicts.append(int(status));
    return f;
}

} // namespace

QByteArray EmployeeEndpoints::me(const Caller &caller) const
{
    return protocol::toJson(m_context.entities.user(caller.user));
}

QByteArray EmployeeEndpoints::employeeStatuses(const Caller &caller, const QJsonObject &body) const
{
    requireAdmin(caller);
    // Looks at the raw JSON before it is decoded. A missing input turns into an empty object here,
    // and a missing filter into an undefined value.
    PagingInput::requireReadableDates(body.value(QStringLiteral("input")).toObject().value(QStringLiteral("filter")),
                                      QStringLiteral("body.input.filter"));
    const auto input = readWireInput<protocol::EmployeeStatusesInput>(body);
    const PageRequest page = PagingInput::page(input.page, input.countPerPage);
    const EmployeeFilter filter = input.filter ? toFilter(*input.filter) : EmployeeFilter{};

    qint64 total = 0;
    protocol::EmployeeStatusesPaginationModel model;
    for (const EmployeeRow &row : m_context.users.employees(filter, page, &total)) {
        protocol::EmployeeStatus status;
        status.user = m_context.entities.user(row.user);
        // The cast carries the number over, so Verdict and protocol::SecurityStatus must keep
        // equal values.
        status.securityStatus.status = static_cast<protocol::SecurityStatus>(row.verdict);
        // Runs one more query for each employee listed, so the page size sets the cost.
        for (const SessionRow &s : m_context.devices.openSessionsOfUser(row.user.id))
            status.securityStatus.openSessionsSecurityStatuses.append(m_context.entities.sessionSecurityStatus(s));
        model.items.append(status);
    }
    // total is set by the employees() call in the loop header, so this has to stay after the loop.
    model.paginationData = EntityFactory::paginationData(page.page, page.countPerPage, total);
    return protocol::toJson(model);
}

QByteArray EmployeeEndpoints::employeeStatusesFilters(const Caller &caller) const
{
    requireAdmin(caller);
    return protocol::toJson(m_context.catalogue.filters());
}

} // namespace corvane::devserver
