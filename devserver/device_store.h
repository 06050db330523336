#pragma once

#include "rows.h"
#include "time_range.h"

#include <QList>

#include <optional>

namespace corvane::devserver {

class DevDatabase;

struct DeviceSessionRow
{
    qint64 id = 0;
    qint64 deviceId = 0;
    qint64 userId = 0;
    bool open = false;
};

// Devices, their sign-in sessions ("device sessions") and their connection sessions.
class DeviceStore
{
public:
    explicit DeviceStore(const DevDatabase &db)
        : m_db(db)
    {
    }

    // Registers the device by serial number, or updates the known one (it moves to this user).
    qint64 registerDevice(qint64 userId, const DeviceRow &info) const;
    // Opens the sign-in session `sid` on the device, closing any earlier one still open there.
    qint64 openDeviceSession(qint64 deviceId, qint64 userId, const QString &sid) const;
    bool closeDeviceSession(const QString &sid) const;
    std::optional<DeviceSessionRow> deviceSession(const QString &sid) const;

    std::optional<DeviceRow> device(qint64 id) const;
    QList<DeviceRow> devicesOf(qint64 userId) const;
    std::optional<SessionRow> lastSession(qint64 deviceId) const;
    // Verdict over the device's recent sessions (the last seven days and every open one).
    // The device's verdict over the sessions still running at or after `sinceMs` (UTC).
    Verdict deviceVerdict(qint64 deviceId, qint64 sinceMs) const;

    QList<SessionRow> sessionsOfDevice(qint64 deviceId, const TimeRange &range, const PageRequest &page,
                                       qint64 *total) const;
    QList<SessionRow> sessionsOfUser(qint64 userId, const TimeRange &range, const PageRequest &page,
                                     qint64 *total) const;
    QList<SessionRow> openSessionsOfUser(qint64 userId) const;

    qint64 openSession(const SessionRow &session) const;
    void closeSession(qint64 id) const;
    // A session that has already ended, as tests script one.
    qint64 addClosedSession(const SessionRow &session) const;

private:
    QList<SessionRow> sessions(const QString &owner, qint64 ownerId, const TimeRange &range, const PageRequest &page,
                               qint64 *total) const;

    const DevDatabase &m_db;
};

} // namespace corvane::devserver
