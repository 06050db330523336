/*
 * Answers the queries about devices and sessions: the caller's own devices with their security
 * status, the sessions of one own device, and for administrators the sessions of any user. The
 * methods share one path: read the JSON input, check it, fetch rows through the context, turn them
 * into protocol entities and return those as JSON. A refusal is thrown as an EndpointError. The
 * two session lists also share their handling of pages and date ranges.
 */
#include "device_endpoints.h"

#include "endpoint_error.h"
#include "paging_input.h"
#include "server_context.h"
#include "wire_input.h"

#include <QDateTime>
#include <QHash>

namespace corvane::devserver {

namespace {

void requireAdmin(const Caller &caller)
{
    if (!caller.user.isAdmin)
        throw EndpointError(EndpointError::userNoPermission, QStringLiteral("Only administrators may list these"));
}

} // namespace

// Moves the time to the caller's clock, cuts it to midnight, goes back six days and returns to
// UTC. With an offset of +2 hours, 23:00 UTC on the 10th is 01:00 on the 11th, so the week starts
// at local midnight on the 5th, which is 22:00 UTC on the 4th.
qint64 DeviceEndpoints::localWeekStart(qint64 nowMs, qint64 offsetMs)
{
    constexpr qint64 day = 24LL * 3600 * 1000;
    const qint64 localNow = nowMs + offsetMs;
    // Floor division: a caller west of Greenwich shortly after 1970 would otherwise round up.
    const qint64 localMidnight = (localNow >= 0 ? localNow / day : (localNow - day + 1) / day) * day;
    return localMidnight - 6 * day - offsetMs;
}

QByteArray DeviceEndpoints::myDevices(const Caller &caller, const QJsonObject &body) const
{
    const auto input = readWireInput<protocol::MyDevicesInput>(body);
    // The status covers the caller's last seven days by the caller's own calendar: today and the six
    // days before, from local midnight, wherever on Earth the caller's clock is.
    const qint64 since = localWeekStart(QDateTime::currentMSecsSinceEpoch(), input.timeZoneOffset.count());
    QList<protocol::UserDeviceStatus> list;
    for (const DeviceRow &device : m_context.devices.devicesOf(caller.user.id)) {
        // Looked up without the week's limit, so the last session may be older than the days the
        // verdict covers.
        const auto last = m_context.devices.lastSession(device.id);
        protocol::UserDeviceStatus status;
        status.device = m_context.entities.device(device);
        // The cast carries the number over unchanged, so the verdict's values must be numbered
        // like protocol::SecurityStatus.
        status.securityStatus =
            static_cast<protocol::SecurityStatus>(m_context.devices.deviceVerdict(device.id, since));
        status.lastSessionSecurityStatus =
            last ? m_context.entities.sessionSecurityStatus(*last) : EntityFactory::noSessionSecurityStatus();
        list.append(status);
    }
    return protocol::toJson(list);
}

QByteArray DeviceEndpoints::deviceSessions(const Caller &caller, const QJsonObject &body) const
{
    // The dates are checked in the raw JSON, ahead of the typed conversion; the text names their
    // place in the body.
    PagingInput::requireReadableDates(body.value(QStringLiteral("input")), QStringLiteral("body.input"));
    const auto input = readWireInput<protocol::DeviceSessionsInput>(body);
    const PageRequest page = PagingInput::page(input.page, input.countPerPage);
    const TimeRange range = PagingInput::range(input.startDate, input.endDate);
    const auto device = m_context.devices.device(input.deviceSessionId);
    // Only the caller's own devices, administrators included: theirs is devices.userSessions.
    if (!device || device->userId != caller.user.id)
        throw EndpointError(EndpointError::deviceNotFound,
                            QStringLiteral("You have no device with the id %1").arg(input.deviceSessionId));

    qint64 total = 0;
    protocol::DeviceSessionsPaginationModel model;
    // The call also fills total, which therefore has its value only from here on.
    for (const SessionRow &s : m_context.devices.sessionsOfDevice(device->id, range, page, &total))
        model.items.append(m_context.entities.userSession(s));
    model.paginationData = EntityFactory::paginationData(page.page, page.countPerPage, total);
    return protocol::toJson(model);
}

QByteArray DeviceEndpoints::userSessions(const Caller &caller, const QJsonObject &body) const
{
    // Comes first, so other callers are refused before their input is read or a user id is looked
    // up.
    requireAdmin(caller);
    PagingInput::requireReadableDates(body.value(QStringLiteral("input")).toObject().value(QStringLiteral("filter")),
                                      QStringLiteral("body.input.filter"));
    const auto input = readWireInput<protocol::UserSessionsInput>(body);
    const PageRequest page = PagingInput::page(input.page, input.countPerPage);
    // Without a filter the range stays at its default-constructed value.
    const TimeRange range =
        input.filter ? PagingInput::range(input.filter->startDate, input.filter->endDate) : TimeRange{};
    // Tells an unknown user, which is an error, from a known one without sessions, which gives an
    // empty page.
    if (!m_context.users.byId(input.userId))
        throw EndpointError(EndpointError::userNotFound, QStringLiteral("No user has the id %1").arg(input.userId));

    qint64 total = 0;
    // Devices already converted for this page: 50 sessions on 2 devices need 2 device lookups, not
    // 50.
    QHash<qint64, protocol::UserDevice> devices;
    protocol::UserSessionsPaginationModel model;
    for (const SessionRow &s : m_context.devices.sessionsOfUser(input.userId, range, page, &total)) {
        if (!devices.contains(s.deviceId)) {
            const auto device = m_context.devices.device(s.deviceId);
            // The row comes from our own tables, so a missing device is reported as an internal
            // error and not as a mistake of the caller.
            if (!device)
                throw EndpointError(EndpointError::internal, QStringLiteral("A session refers to a missing device"));
            devices.insert(s.deviceId, m_context.entities.device(*device));
        }
        model.items.append(
            protocol::UserSessionWithDevice{m_context.entities.userSession(s), devices.value(s.deviceId)});
    }
    model.paginationData = EntityFactory::paginationData(page.page, page.countPerPage, total);
    return protocol::toJson(model);
}

} // namespace corvane::devserver
