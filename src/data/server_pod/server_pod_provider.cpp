/*
 * Wraps employee and device calls of the endpoint client as deferred lambdas for safeRequest,
 * which awaits the hook first and sends failures through the error handler. The client is looked
 * up inside the lambda, so nothing reaches it before the hook is done. The lambdas hold a plain
 * this pointer, so the provider must outlive the tasks it hands out.
 */
#include "data/server_pod/server_pod_provider.h"

#include "protocol/client/module_callers.h"

namespace corvane {

QCoro::Task<protocol::User> ServerPodProvider::me()
{
    // The result type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    return safeRequest<protocol::User>([this] { return client().modules().employee.me.call(); });
}

QCoro::Task<protocol::DeviceSessionsPaginationModel>
ServerPodProvider::deviceSessions(const protocol::DeviceSessionsInput &input)
{
    // The input is captured by copy: the hook may suspend, and the caller's object may be gone
    // when the call finally starts.
    return safeRequest<protocol::DeviceSessionsPaginationModel>(
        [this, input] { return client().modules().device.deviceSessions.call(input); });
}

QCoro::Task<protocol::UserSessionsPaginationModel>
ServerPodProvider::userSessions(const protocol::UserSessionsInput &input)
{
    return safeRequest<protocol::UserSessionsPaginationModel>(
        [this, input] { return client().modules().device.userSessions.call(input); });
}

QCoro::Task<QList<protocol::UserDeviceStatus>> ServerPodProvider::myDevices(const protocol::MyDevicesInput &input)
{
    return safeRequest<QList<protocol::UserDeviceStatus>>(
        [this, input] { return client().modules().device.myDevices.call(input); });
}

QCoro::Task<protocol::EmployeeStatusesPaginationModel>
ServerPodProvider::employeesStatuses(const protocol::EmployeeStatusesInput &input)
{
    return safeRequest<protocol::EmployeeStatusesPaginationModel>(
        [this, input] { return client().modules().employee.employeeStatuses.call(input); });
}

QCoro::Task<protocol::EmployeeStatusesFilters> ServerPodProvider::employeeStatusesFilters()
{
    return safeRequest<protocol::EmployeeStatusesFilters>(
        [this] { return client().modules().employee.employeeStatusesFilters.call(); });
}

} // namespace corvane
