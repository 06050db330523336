#pragma once

#include "data/server_pod/server_pod_api_core.h"
#include "protocol/entities/devices.h"
#include "protocol/entities/employee.h"

namespace corvane {

// The application-server calls of the signed-in user. They take and answer wire entities; the
// callers map them to the application's own records.
class ServerPodProvider : public ServerPodApiCore
{
public:
    using ServerPodApiCore::ServerPodApiCore;

    virtual QCoro::Task<protocol::User> me();
    virtual QCoro::Task<protocol::DeviceSessionsPaginationModel>
    deviceSessions(const protocol::DeviceSessionsInput &input);
    virtual QCoro::Task<protocol::UserSessionsPaginationModel> userSessions(const protocol::UserSessionsInput &input);
    virtual QCoro::Task<QList<protocol::UserDeviceStatus>> myDevices(const protocol::MyDevicesInput &input);
    virtual QCoro::Task<protocol::EmployeeStatusesPaginationModel>
    employeesStatuses(const protocol::EmployeeStatusesInput &input);
    virtual QCoro::Task<protocol::EmployeeStatusesFilters> employeeStatusesFilters();
};

} // namespace corvane
