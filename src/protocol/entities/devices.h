/*
 * Models the device data exchanged with the server, built up in layers: a SessionSecurityStatus
 * sits inside a UserSession, which joins a UserDevice in UserSessionWithDevice, and lists of these
 * go with PaginationData into a paged result. Inputs use std::optional for what a caller may leave
 * out. The structs are plain values with a defaulted == and a fields() tuple that pairs names with
 * member pointers. Because they nest by value, a type must be declared before the one that holds
 * it.
 */
#pragma once

#include "protocol/entities/common.h"
#include "protocol/entities/location.h"
#include "protocol/json/type_names.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The devices module: this computer's description, its registered devices, their sessions and
// security verdicts, and the pushed connection status.

namespace corvane::protocol {

// `linux` is a predefined macro of GNU compilers (and of moc), hence the trailing underscore.
enum class OperatingSystem { macos, windows, linux_, ios, android, web, unknown };
template<> struct EnumTraits<OperatingSystem>
{
    static constexpr QLatin1String className{"OperatingSystem"};
    // The seven enumerators run from 0 to 6; one added without raising this count would have a
    // value outside the range.
    static constexpr int count = 7;
    using Module = DevicesModule;
};

// There are three states, so "not secure" is not the same as insecure: a test for != secure also
// catches undefined.
enum class SecurityStatus { secure, insecure, undefined };
template<> struct EnumTraits<SecurityStatus>
{
    static constexpr QLatin1String className{"SecurityStatus"};
    static constexpr int count = 3;
    using Module = DevicesModule;
};

// `private` is a keyword, hence the trailing underscore.
enum class DeviceOwnership { company, private_, unknown };
template<> struct EnumTraits<DeviceOwnership>
{
    static constexpr QLatin1String className{"DeviceOwnership"};
    static constexpr int count = 3;
    using Module = DevicesModule;
};

// With a single value, this type carries no information beyond its presence.
enum class DeviceConnectionStatusRequest { none };
template<> struct EnumTraits<DeviceConnectionStatusRequest>
{
    static constexpr QLatin1String className{"DeviceConnectionStatusRequest"};
    static constexpr int count = 1;
    using Module = DevicesModule;
};

// Sent as part of LoginInput. The strings are not optional here, so a missing udid can only be an
// empty string, whereas UserDevice can leave its udid out.
struct DeviceInfo
{
    QString serialNumber;
    QString udid;
    QString model;
    QString name;
    OperatingSystem system = OperatingSystem::macos;

    bool operator==(const DeviceInfo &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"DeviceInfo"};
    static constexpr auto fields()
    {
        // The names are string literals, so renaming a member does not change the name that
        // generic code sees.
        return std::tuple{field("serialNumber", &DeviceInfo::serialNumber), field("udid", &DeviceInfo::udid),
                          field("model", &DeviceInfo::model), field("name", &DeviceInfo::name),
                          field("system", &DeviceInfo::system)};
    }
};

// Carries what ConnectionStatus does plus a verdict. That verdict is a bool, so it cannot express
// the undefined state of SecurityStatus.
struct DeviceConnectionStatus
{
    QString ip;
    std::optional<Location> location;
    bool isSecure = false;
    QDateTime dateTime;

    bool operator==(const DeviceConnectionStatus &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"DeviceConnectionStatus"};
    static constexpr auto fields()
    {
        return std::tuple{
            field("ip", &DeviceConnectionStatus::ip), field("location", &DeviceConnectionStatus::location),
            field("isSecure", &DeviceConnectionStatus::isSecure), field("dateTime", &DeviceConnectionStatus::dateTime)};
    }
};

struct ConnectionStatus
{
    QString ip;
    std::optional<Location> location;
    QDateTime dateTime;

    // QDateTime compares instants, so 12:00 at UTC+3 equals 09:00 UTC, and a different zone alone
    // does not make two statuses unequal.
    bool operator==(const ConnectionStatus &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"ConnectionStatus"};
    static constexpr auto fields()
    {
        return std::tuple{field("ip", &ConnectionStatus::ip), field("location", &ConnectionStatus::location),
                          field("dateTime", &ConnectionStatus::dateTime)};
    }
};

// Repeats the descriptive members of DeviceInfo and adds an id, a default flag and two times. The
// two types are not related by inheritance, so a member added to one does not appear in the other.
struct UserDevice
{
    qint64 id = 0;
    QString name;
    QString serialNumber;
    // No value and an empty string are different states, and == tells them apart.
    std::optional<QString> udid;
    QString model;
    OperatingSystem system = OperatingSystem::macos;
    bool isDefault = false;
    QDateTime addedAt;
    QDateTime lastUpdated;

    bool operator==(const UserDevice &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserDevice"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &UserDevice::id),
                          field("name", &UserDevice::name),
                          field("serialNumber", &UserDevice::serialNumber),
                          field("udid", &UserDevice::udid),
                          field("model", &UserDevice::model),
                          field("system", &UserDevice::system),
                          field("isDefault", &UserDevice::isDefault),
                          field("addedAt", &UserDevice::addedAt),
                          field("lastUpdated", &UserDevice::lastUpdated)};
    }
};

// Used inside a session and also on its own: UserDeviceStatus and UserSecurityStatus hold it
// without a UserSession, so it brings its own open flag, address and location.
struct SessionSecurityStatus
{
    bool open = false;
    SecurityStatus status = SecurityStatus::secure;
    // The address and the location are optional separately, so readers have to check each one
    // before using it.
    std::optional<QString> ip;
    std::optional<Location> location;

    bool operator==(const SessionSecurityStatus &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"SessionSecurityStatus"};
    static constexpr auto fields()
    {
        return std::tuple{field("open", &SessionSecurityStatus::open), field("status", &SessionSecurityStatus::status),
                          field("ip", &SessionSecurityStatus::ip), field("location", &SessionSecurityStatus::location)};
    }
};

struct UserSession
{
    qint64 id = 0;
    // A second number beside the session's own id. Both are qint64, so the compiler does not
    // notice if one is passed for the other.
    qint64 userDeviceSessionId = 0;
    SessionSecurityStatus securityStatus;
    QDateTime createdAt;
    // Nothing here keeps this in step with securityStatus.open; the two are stored as given, so a
    // reader has to decide which one to rely on.
    std::optional<QDateTime> closedAt;

    bool operator==(const UserSession &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserSession"};
    static constexpr auto fields()
    {
        return std::tuple{field("id", &UserSession::id),
                          field("userDeviceSessionId", &UserSession::userDeviceSessionId),
                          field("securityStatus", &UserSession::securityStatus),
                          field("createdAt", &UserSession::createdAt), field("closedAt", &UserSession::closedAt)};
    }
};

// Pairs a session with its device, since UserSession has no device data of its own.
struct UserSessionWithDevice
{
    UserSession userSession;
    UserDevice device;

    bool operator==(const UserSessionWithDevice &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserSessionWithDevice"};
    static constexpr auto fields()
    {
        return std::tuple{field("userSession", &UserSessionWithDevice::userSession),
                          field("device", &UserSessionWithDevice::device)};
    }
};

// Holds two verdicts, one for the device and one within its last session. Neither is computed from
// the other here, so they can differ, for example insecure beside secure.
struct UserDeviceStatus
{
    UserDevice device;
    SecurityStatus securityStatus = SecurityStatus::secure;
    SessionSecurityStatus lastSessionSecurityStatus;

    bool operator==(const UserDeviceStatus &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserDeviceStatus"};
    static constexpr auto fields()
    {
        return std::tuple{field("device", &UserDeviceStatus::device),
                          field("securityStatus", &UserDeviceStatus::securityStatus),
                          field("lastSessionSecurityStatus", &UserDeviceStatus::lastSessionSecurityStatus)};
    }
};

// The overall status is stored, not worked out from the list. Changing the list leaves the status
// as it was, and an empty list is a valid value.
struct UserSecurityStatus
{
    SecurityStatus status = SecurityStatus::secure;
    QList<SessionSecurityStatus> openSessionsSecurityStatuses;

    bool operator==(const UserSecurityStatus &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserSecurityStatus"};
    static constexpr auto fields()
    {
        return std::tuple{field("status", &UserSecurityStatus::status),
                          field("openSessionsSecurityStatuses", &UserSecurityStatus::openSessionsSecurityStatuses)};
    }
};

// The default offset of 0 is UTC itself. forLocalTime fills in the real one and keeps the sign, so
// UTC-5 gives -18000 s * 1000 = -18000000 ms.
struct MyDevicesInput
{
    // The computer's current offset from UTC, positive east of Greenwich.
    Milliseconds timeZoneOffset{0};

    bool operator==(const MyDevicesInput &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"MyDevicesInput"};
    static constexpr auto fields() { return std::tuple{field("timeZoneOffset", &MyDevicesInput::timeZoneOffset)}; }

    // The input for a computer whose clock is `localNow` (its offset at that moment).
    static MyDevicesInput forLocalTime(const QDateTime &localNow);
};

// The dates sit directly in this input, while UserSessionsInput wraps them in a filter. Only
// deviceSessionId is not optional; it starts at 0, so the caller has to set it.
struct DeviceSessionsInput
{
    qint64 deviceSessionId = 0;
    std::optional<qint64> page;
    std::optional<qint64> countPerPage;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;

    bool operator==(const DeviceSessionsInput &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"DeviceSessionsInput"};
    static constexpr auto fields()
    {
        return std::tuple{
            field("deviceSessionId", &DeviceSessionsInput::deviceSessionId), field("page", &DeviceSessionsInput::page),
            field("countPerPage", &DeviceSessionsInput::countPerPage),
            field("startDate", &DeviceSessionsInput::startDate), field("endDate", &DeviceSessionsInput::endDate)};
    }
};

// The items are bare sessions; the result for a whole user, UserSessionsPaginationModel, adds the
// device to each one.
struct DeviceSessionsPaginationModel
{
    PaginationData paginationData;
    QList<UserSession> items;

    bool operator==(const DeviceSessionsPaginationModel &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"DeviceSessionsPaginationModel"};
    static constexpr auto fields()
    {
        return std::tuple{field("paginationData", &DeviceSessionsPaginationModel::paginationData),
                          field("items", &DeviceSessionsPaginationModel::items)};
    }
};

// Either bound can be given alone. Their order is not checked here, so a start later than the end
// can be stored.
struct UserSessionsFilterInput
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;

    bool operator==(const UserSessionsFilterInput &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserSessionsFilterInput"};
    static constexpr auto fields()
    {
        return std::tuple{field("startDate", &UserSessionsFilterInput::startDate),
                          field("endDate", &UserSessionsFilterInput::endDate)};
    }
};

struct UserSessionsInput
{
    qint64 userId = 0;
    std::optional<qint64> page;
    std::optional<qint64> countPerPage;
    // There are two ways to give no dates: no filter, or a filter whose two dates are empty. They
    // compare as unequal, which matters when an input is checked for changes.
    std::optional<UserSessionsFilterInput> filter;

    bool operator==(const UserSessionsInput &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserSessionsInput"};
    static constexpr auto fields()
    {
        return std::tuple{field("userId", &UserSessionsInput::userId), field("page", &UserSessionsInput::page),
                          field("countPerPage", &UserSessionsInput::countPerPage),
                          field("filter", &UserSessionsInput::filter)};
    }
};

// Each item carries its own copy of the device, so entries on one page can name different devices
// and the same device can appear repeatedly.
struct UserSessionsPaginationModel
{
    PaginationData paginationData;
    QList<UserSessionWithDevice> items;

    bool operator==(const UserSessionsPaginationModel &) const = default;
    using Module = DevicesModule;
    static constexpr QLatin1String className{"UserSessionsPaginationModel"};
    static constexpr auto fields()
    {
        return std::tuple{field("paginationData", &UserSessionsPaginationModel::paginationData),
                          field("items", &UserSessionsPaginationModel::items)};
    }
};

} // namespace corvane::protocol
