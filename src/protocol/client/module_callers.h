#pragma once

#include "protocol/client/endpoints.h"
#include "protocol/modules.h"

// One caller per module with one member per endpoint, in the server's order. Endpoints without a
// call exist as plain handles, so pushes addressed to them are accepted. The five callers form
// one table, so they share this header.

namespace corvane::protocol {

class AuthorizationCaller : public Caller
{
public:
    explicit AuthorizationCaller(Client &client);

    EndpointWithInput<UserRole, LoginInput> login;
    EndpointWithoutInput<void> logout;
    EndpointWithInput<UserRole, RefreshTokenInput> refreshToken;
};

class CompanyCaller : public Caller
{
public:
    using Caller::Caller;
};

class DevicesCaller : public Caller
{
public:
    explicit DevicesCaller(Client &client);

    EndpointWithInput<DeviceSessionsPaginationModel, DeviceSessionsInput> deviceSessions;
    EndpointHandle deviceStatus;
    EndpointWithInput<QList<UserDeviceStatus>, MyDevicesInput> myDevices;
    EndpointWithInput<UserSessionsPaginationModel, UserSessionsInput> userSessions;
};

class EmployeeCaller : public Caller
{
public:
    explicit EmployeeCaller(Client &client);

    EndpointHandle createEmployeeTesting;
    EndpointWithInput<EmployeeStatusesPaginationModel, EmployeeStatusesInput> employeeStatuses;
    EndpointWithoutInput<EmployeeStatusesFilters> employeeStatusesFilters;
    EndpointWithoutInput<User> me;
};

class LocationCaller : public Caller
{
public:
    explicit LocationCaller(Client &client);

    EndpointHandle uniqueCity;
    EndpointHandle uniqueCountry;
    EndpointHandle uniqueLocation;
};

// The client's modules, created in this order. The root module has no endpoints.
struct Modules
{
    explicit Modules(Client &client);

    AuthorizationCaller auth;
    CompanyCaller company;
    DevicesCaller device;
    EmployeeCaller employee;
    LocationCaller loca;

    // "auth", "company", "device", "employee", "loca"
    Caller *byNickname(const QString &nickname);
    QList<Caller *> all();
};

} // namespace corvane::protocol
