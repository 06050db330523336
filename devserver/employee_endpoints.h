/*
 * Handles the employee calls on a ServerContext held by reference, which must outlive the object;
 * only employeeStatuses takes a request body, as the others need just the caller.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace corvane::devserver {

struct Caller;
struct ServerContext;

// "employee.me", "employee.employeeStatuses", "employee.employeeStatusesFilters". Results are JSON text.
class EmployeeEndpoints
{
public:
    explicit EmployeeEndpoints(ServerContext &context)
        : m_context(context)
    {
    }

    QByteArray me(const Caller &caller) const;
    QByteArray employeeStatuses(const Caller &caller, const QJsonObject &body) const;
    QByteArray employeeStatusesFilters(const Caller &caller) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
