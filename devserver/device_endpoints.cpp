#include "device_endpoints.h"

#include "paging_input.h"
#include "server_context.h"
#include "server_error.h"

#include <QHash>
#include <QJsonArray>

namespace corvane::devserver {

namespace {

InputReader inputOf(const QJsonObject &body)
{
    return InputReader::member(body, QStringLiteral("input"), QStringLiteral("body"));
}

void requireAdmin(const Caller &caller)
{
    if (!caller.user.isAdmin)
        throw ServerError(ServerError::userNoPermission, QStringLiteral("Only administrators may list these"));
}

} // namespace

QJsonValue DeviceEndpoints::myDevices(const Caller &caller, const QJsonObject &body) const
{
    // The offset is required on the wire; the verdicts do not depend on it.
    inputOf(body).integer(QStringLiteral("timeZoneOffset"));
    QJsonArray list;
    for (const DeviceRow &device : m_context.devices.devicesOf(caller.user.id)) {
        const auto last = m_context.devices.lastSession(device.id);
        list.append(QJsonObject{
            {"device", m_context.wire.device(device)},
            {"securityStatus", int(m_context.devices.deviceVerdict(device.id))},
            {"lastSessionSecurityStatus",
             last ? m_context.wire.sessionSecurityStatus(*last) : WireJson::noSessionSecurityStatus()}});
    }
    return list;
}

QJsonValue DeviceEndpoints::deviceSessions(const Caller &caller, const QJsonObject &body) const
{
    const InputReader input = inputOf(body);
    const qint64 deviceId = input.integer(QStringLiteral("deviceSessionId"));
    const PageRequest page = PagingInput::page(input);
    const TimeRange range = PagingInput::range(input);
    const auto device = m_context.devices.device(deviceId);
    if (!device || (device->userId != caller.user.id && !caller.user.isAdmin))
        throw ServerError(ServerError::deviceNotFound, QStringLiteral("You have no device with the id %1").arg(deviceId));

    qint64 total = 0;
    QJsonArray items;
    for (const SessionRow &s : m_context.devices.sessionsOfDevice(deviceId, range, page, &total))
        items.append(m_context.wire.userSession(s));
    return QJsonObject{{"paginationData", WireJson::paginationData(page.page, page.countPerPage, total)},
                       {"items", items}};
}

QJsonValue DeviceEndpoints::userSessions(const Caller &caller, const QJsonObject &body) const
{
    requireAdmin(caller);
    const InputReader input = inputOf(body);
    const qint64 userId = input.integer(QStringLiteral("userId"));
    const PageRequest page = PagingInput::page(input);
    const auto filter = input.optionalObject(QStringLiteral("filter"));
    const TimeRange range = filter ? PagingInput::range(*filter) : TimeRange{};
    if (!m_context.users.byId(userId))
        throw ServerError(ServerError::userNotFound, QStringLiteral("No user has the id %1").arg(userId));

    qint64 total = 0;
    QHash<qint64, QJsonObject> devices;
    QJsonArray items;
    for (const SessionRow &s : m_context.devices.sessionsOfUser(userId, range, page, &total)) {
        if (!devices.contains(s.deviceId)) {
            const auto device = m_context.devices.device(s.deviceId);
            if (!device)
                throw ServerError(ServerError::internal, QStringLiteral("A session refers to a missing device"));
            devices.insert(s.deviceId, m_context.wire.device(*device));
        }
        items.append(QJsonObject{{"userSession", m_context.wire.userSession(s)}, {"device", devices.value(s.deviceId)}});
    }
    return QJsonObject{{"paginationData", WireJson::paginationData(page.page, page.countPerPage, total)},
                       {"items", items}};
}

} // namespace corvane::devserver
