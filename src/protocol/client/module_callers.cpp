/*
 * Builds the table of callable endpoints: the module callers give their endpoint members dotted
 * names and then register them, and Modules builds its callers around one shared client. Endpoints
 * receive their caller through *this, which works because the Caller base is constructed before
 * the members. Modules hands out pointers to its own members, so they are valid only while that
 * object lives.
 */
#include "protocol/client/module_callers.h"

namespace corvane::protocol {

AuthorizationCaller::AuthorizationCaller(Client &client)
    : Caller(client)
    , login(*this, QStringLiteral("authorization.login"))
    , logout(*this, QStringLiteral("authorization.logout"))
    , refreshToken(*this, QStringLiteral("authorization.refreshToken"))
{
    // All members are built before the constructor body runs, so add receives finished endpoints.
    // A new endpoint needs both an initializer and an add call.
    add(login);
    add(logout);
    add(refreshToken);
}

DevicesCaller::DevicesCaller(Client &client)
    : Caller(client)
    , deviceSessions(*this, QStringLiteral("devices.deviceSessions"))
    , deviceStatus(*this, QStringLiteral("devices.deviceStatus"))
    , myDevices(*this, QStringLiteral("devices.myDevices"))
    , userSessions(*this, QStringLiteral("devices.userSessions"))
{
    add(deviceSessions);
    add(deviceStatus);
    add(myDevices);
    add(userSessions);
}

EmployeeCaller::EmployeeCaller(Client &client)
    : Caller(client)
    , createEmployeeTesting(*this, QStringLiteral("employee.createEmployeeTesting"))
    , employeeStatuses(*this, QStringLiteral("employee.employeeStatuses"))
    , employeeStatusesFilters(*this, QStringLiteral("employee.employeeStatusesFilters"))
    , me(*this, QStringLiteral("employee.me"))
{
    add(createEmployeeTesting);
    add(employeeStatuses);
    add(employeeStatusesFilters);
    add(me);
}

LocationCaller::LocationCaller(Client &client)
    : Caller(client)
    , uniqueCity(*this, QStringLiteral("location.uniqueCity"))
    , uniqueCountry(*this, QStringLiteral("location.uniqueCountry"))
    , uniqueLocation(*this, QStringLiteral("location.uniqueLocation"))
{
    add(uniqueCity);
    add(uniqueCountry);
    add(uniqueLocation);
}

Modules::Modules(Client &client)
    : auth(client)
    , company(client)
    , device(client)
    , employee(client)
    , loca(client)
{
}

// The match is exact and case-sensitive, and nicknames differ from the endpoint prefixes: "device"
// finds the caller of devices.myDevices, while "devices" gives null.
Caller *Modules::byNickname(const QString &nickname)
{
    if (nickname == QLatin1String("auth"))
        return &auth;
    if (nickname == QLatin1String("company"))
        return &company;
    if (nickname == QLatin1String("device"))
        return &device;
    if (nickname == QLatin1String("employee"))
        return &employee;
    if (nickname == QLatin1String("loca"))
        return &loca;
    return nullptr;
}

// The order is that of the declarations, and company is included although it has no endpoints.
QList<Caller *> Modules::all()
{
    return {&auth, &company, &device, &employee, &loca};
}

} // namespace corvane::protocol
