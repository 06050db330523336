#include "employee_endpoints.h"

#include "paging_input.h"
#include "server_context.h"
#include "server_error.h"

#include <QJsonArray>

namespace corvane::devserver {

namespace {

void requireAdmin(const Caller &caller)
{
    if (!caller.user.isAdmin)
        throw ServerError(ServerError::userNoPermission, QStringLiteral("Only administrators may list employees"));
}

EmployeeFilter readFilter(const InputReader &filter)
{
    EmployeeFilter f;
    f.range = PagingInput::range(filter);
    auto ids = [&](const char *key) { return filter.optionalIntegers(QString::fromLatin1(key)).value_or(QList<qint64>{}); };
    f.departmentIds = ids("departmentIds");
    f.divisionIds = ids("divisionIds");
    f.unitIds = ids("unitIds");
    f.jobPositionIds = ids("jobPositionIds");
    f.workFormatIds = ids("workFormatIds");
    f.officeIds = ids("officeIds");
    for (const qint64 status : ids("sessionStatuses")) {
        if (status < 0 || status > 2)
            throw BadInput("filter.sessionStatuses holds a value that is no security status");
        f.verdicts.append(int(status));
    }
    return f;
}

} // namespace

QJsonValue EmployeeEndpoints::me(const Caller &caller) const
{
    return m_context.wire.user(caller.user);
}

QJsonValue EmployeeEndpoints::employeeStatuses(const Caller &caller, const QJsonObject &body) const
{
    requireAdmin(caller);
    const InputReader input = InputReader::member(body, QStringLiteral("input"), QStringLiteral("body"));
    const PageRequest page = PagingInput::page(input);
    const auto filterInput = input.optionalObject(QStringLiteral("filter"));
    const EmployeeFilter filter = filterInput ? readFilter(*filterInput) : EmployeeFilter{};

    qint64 total = 0;
    QJsonArray items;
    for (const EmployeeRow &row : m_context.users.employees(filter, page, &total)) {
        QJsonArray open;
        for (const SessionRow &s : m_context.devices.openSessionsOfUser(row.user.id))
            open.append(m_context.wire.sessionSecurityStatus(s));
        items.append(QJsonObject{
            {"user", m_context.wire.user(row.user)},
            {"securityStatus", QJsonObject{{"status", int(row.verdict)}, {"openSessionsSecurityStatuses", open}}}});
    }
    return QJsonObject{{"paginationData", WireJson::paginationData(page.page, page.countPerPage, total)},
                       {"items", items}};
}

QJsonValue EmployeeEndpoints::employeeStatusesFilters(const Caller &caller) const
{
    requireAdmin(caller);
    return m_context.catalogue.filters();
}

} // namespace corvane::devserver
