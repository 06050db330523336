/*
 * Compile-time tables that steer Protocol<Module>; they hold no run-time state. For a known C++
 * type, Protocol looks in the module's own Classes, Enums and Lists, then in Consults from left to
 * right, each searched with its own consults, and last in the basic rules. For a class name it
 * compares the prefixes of the direct consults first, then its own names. A list type has to stand
 * in a reachable Lists entry, since the basic rules cover no lists.
 */
#pragma once

#include "protocol/entities/authorization.h"
#include "protocol/entities/common.h"
#include "protocol/entities/company.h"
#include "protocol/entities/devices.h"
#include "protocol/entities/employee.h"
#include "protocol/entities/location.h"
#include "protocol/entities/root.h"
#include "protocol/type_list.h"

// What each module's registry knows: exactly its own classes, enums and list types, the modules
// it consults (in order) and the prefix its class names carry across module boundaries.

namespace corvane::protocol {

struct LocationModule
{
    // The dot belongs to the prefix: a consulting registry cuts its full length, so
    // "location.City" arrives here as "City".
    static constexpr QLatin1String prefix{"location."};
    using Classes = TypeList<Country, City, Location>;
    using Enums = TypeList<>;
    using Lists = TypeList<QList<City>, QList<Country>, QList<Location>>;
    using Consults = TypeList<>;
};

struct CommonModule
{
    static constexpr QLatin1String prefix{"common."};
    using Classes = TypeList<PaginationData>;
    using Enums = TypeList<>;
    using Lists = TypeList<>;
    using Consults = TypeList<>;
};

struct CompanyModule
{
    // Prefixes can nest: "company.location.City" loses "company." first, then CompanyModule hands
    // "location.City" to LocationModule.
    static constexpr QLatin1String prefix{"company."};
    using Classes =
        TypeList<JobPosition, WorkFormat, ProfessionalLevel, Office, OrgUnit, OrgUnitType, CompanyIpTransferData>;
    using Enums = TypeList<OrgUnitTypeStatus>;
    using Lists = TypeList<>;
    using Consults = TypeList<LocationModule>;
};

struct DevicesModule
{
    static constexpr QLatin1String prefix{"devices."};
    using Classes = TypeList<DeviceInfo, DeviceConnectionStatus, ConnectionStatus, UserDevice, SessionSecurityStatus,
                             UserSession, UserSessionWithDevice, UserDeviceStatus, UserSecurityStatus, MyDevicesInput,
                             DeviceSessionsInput, DeviceSessionsPaginationModel, UserSessionsFilterInput,
                             UserSessionsInput, UserSessionsPaginationModel>;
    using Enums = TypeList<OperatingSystem, SecurityStatus, DeviceOwnership, DeviceConnectionStatusRequest>;
    using Lists = TypeList<QList<UserSession>, QList<SessionSecurityStatus>, QList<UserSessionWithDevice>,
                           QList<UserDeviceStatus>>;
    using Consults = TypeList<CommonModule, LocationModule>;
};

// QList<qint64> is listed although its elements are basic, because the list itself needs an owner.
// Location types are reached through CompanyModule by type, but a bare "location." name is not, as
// only direct consults match prefixes.
struct EmployeeModule
{
    static constexpr QLatin1String prefix{"employee."};
    using Classes = TypeList<User, UserInputTesting, EmployeeStatus, EmployeeStatusesFilterInput, EmployeeStatusesInput,
                             EmployeeStatusesPaginationModel, EmployeeStatusesFilters>;
    using Enums = TypeList<UserStatus>;
    using Lists = TypeList<QList<qint64>, QList<SecurityStatus>, QList<OrgUnit>, QList<JobPosition>, QList<WorkFormat>,
                           QList<Office>, QList<EmployeeStatus>>;
    using Consults = TypeList<CommonModule, CompanyModule, DevicesModule>;
};

struct AuthorizationModule
{
    static constexpr QLatin1String prefix{"authorization."};
    using Classes = TypeList<LoginInput, RefreshTokenInput, AuthException>;
    using Enums = TypeList<AuthExceptionType, UserRole>;
    using Lists = TypeList<>;
    using Consults = TypeList<DevicesModule>;
};

// The server's own module. Its classes carry no prefix; it knows no "common." prefix.
struct RootModule
{
    // None of the modules here consults RootModule, so this prefix is never compared.
    // PaginationData is still readable by type, through AuthorizationModule, then DevicesModule,
    // then CommonModule.
    static constexpr QLatin1String prefix{""};
    using Classes = TypeList<ServerException>;
    using Enums = TypeList<ServerExceptionType, KeyCloakExceptionType>;
    using Lists = TypeList<>;
    using Consults = TypeList<AuthorizationModule, CompanyModule, DevicesModule, EmployeeModule, LocationModule>;
};

} // namespace corvane::protocol
