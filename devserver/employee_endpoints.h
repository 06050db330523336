#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace corvane::devserver {

struct Caller;
struct ServerContext;

// "employee.me", "employee.employeeStatuses", "employee.employeeStatusesFilters".
class EmployeeEndpoints
{
public:
    explicit EmployeeEndpoints(ServerContext &context) : m_context(context) {}

    QJsonValue me(const Caller &caller) const;
    QJsonValue employeeStatuses(const Caller &caller, const QJsonObject &body) const;
    QJsonValue employeeStatusesFilters(const Caller &caller) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
