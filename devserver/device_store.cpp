/*
 * Keeps devices and two kinds of session in SQL tables through DevDatabase. Queries that fill a
 * DeviceRow or SessionRow splice in a shared column list, and readDevice and readSession pick the
 * values out by position. sessions builds the paged query behind both sessionsOfDevice and
 * sessionsOfUser. A session is open while closed_at is NULL, and the closing updates touch open
 * rows only, so closing again leaves the first closing time in place. Times are UTC milliseconds.
 */
#include "device_store.h"

#include "dev_database.h"

#include <QDateTime>

namespace corvane::devserver {

namespace {

// readDevice reads these ten columns by index 0 to 9, so a column added, dropped or moved here
// needs the same change there.
const QString deviceColumns =
    QStringLiteral("id, user_id, name, serial_number, udid, model, system, is_default, added_at, last_updated");
// Tied to readSession in the same way, index 0 to 8: created_at is 4, closed_at is 5.
const QString sessionColumns =
    QStringLiteral("id, device_session_id, device_id, user_id, created_at, closed_at, ip, location_id, status");

// The query must already stand on a row, since this reads the current one and doesn't call next().
DeviceRow readDevice(const QSqlQuery &q)
{
    DeviceRow d;
    d.id = q.value(0).toLongLong();
    d.userId = q.value(1).toLongLong();
    d.name = q.value(2).toString();
    d.serialNumber = q.value(3).toString();
    d.udid = optionalValue<QString>(q.value(4));
    d.model = q.value(5).toString();
    d.system = q.value(6).toInt();
    d.isDefault = q.value(7).toBool();
    d.addedAt = q.value(8).toLongLong();
    d.lastUpdated = q.value(9).toLongLong();
    return d;
}

SessionRow readSession(const QSqlQuery &q)
{
    SessionRow s;
    s.id = q.value(0).toLongLong();
    s.deviceSessionId = q.value(1).toLongLong();
    s.deviceId = q.value(2).toLongLong();
    s.userId = q.value(3).toLongLong();
    s.createdAt = q.value(4).toLongLong();
    s.closedAt = optionalValue<qint64>(q.value(5));
    s.ip = optionalValue<QString>(q.value(6));
    s.locationId = optionalValue<qint64>(q.value(7));
    // Sessions are written with int(s.status), so Verdict can't be renumbered without converting
    // the stored rows.
    s.status = Verdict(q.value(8).toInt());
    return s;
}

QList<SessionRow> readSessions(QSqlQuery q)
{
    QList<SessionRow> list;
    while (q.next())
        list.append(readSession(q));
    return list;
}

} // namespace

// Looks up the serial number first, then updates or inserts. An update leaves is_default and
// added_at as they were.
qint64 DeviceStore::registerDevice(qint64 userId, const DeviceRow &info) const
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QVariant known =
        m_db.scalar(QStringLiteral("SELECT id FROM devices WHERE serial_number = ?"), {info.serialNumber});
    // An invalid QVariant is bound as SQL NULL, so on an update a missing udid also clears the one
    // stored before.
    const QVariant udid = info.udid ? QVariant(*info.udid) : QVariant();
    if (known.isValid()) {
        m_db.run(QStringLiteral("UPDATE devices SET user_id = ?, name = ?, udid = ?, model = ?, system = ?,"
                                " last_updated = ? WHERE id = ?"),
                 {userId, info.name, udid, info.model, info.system, now, known});
        return known.toLongLong();
    }
    // Counted before the insert, so the new row isn't included: a user with 0 devices gets
    // is_default 1, a user with 1 or more gets 0.
    const bool first =
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM devices WHERE user_id = ?"), {userId}).toLongLong() == 0;
    return m_db.insert(QStringLiteral("INSERT INTO devices(user_id, name, serial_number, udid, model, system,"
                                      " is_default, added_at, last_updated) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {userId, info.name, info.serialNumber, udid, info.model, info.system, first ? 1 : 0, now, now});
}

// The update has to come before the insert, or it would close the new session too. Both use one
// clock reading, so the old session ends in the same millisecond the new one begins.
qint64 DeviceStore::openDeviceSession(qint64 deviceId, qint64 userId, const QString &sid) const
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_db.run(QStringLiteral("UPDATE device_sessions SET closed_at = ? WHERE device_id = ? AND closed_at IS NULL"),
             {now, deviceId});
    return m_db.insert(QStringLiteral("INSERT INTO device_sessions(device_id, user_id, sid, opened_at, closed_at)"
                                      " VALUES(?, ?, ?, ?, NULL)"),
                       {deviceId, userId, sid, now});
}

// True only if a row changed: an unknown sid and one already closed both give false.
bool DeviceStore::closeDeviceSession(const QString &sid) const
{
    const QSqlQuery q =
        m_db.run(QStringLiteral("UPDATE device_sessions SET closed_at = ? WHERE sid = ? AND closed_at IS NULL"),
                 {QDateTime::currentMSecsSinceEpoch(), sid});
    return q.numRowsAffected() > 0;
}

std::optional<DeviceSessionRow> DeviceStore::deviceSession(const QString &sid) const
{
    if (sid.isEmpty())
        return std::nullopt;
    // If several rows share a sid, the highest id wins. A closed session is returned as well, with
    // open false, so callers have to look at that field.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT id, device_id, user_id, closed_at IS NULL FROM device_sessions"
                                          " WHERE sid = ? ORDER BY id DESC LIMIT 1"),
                           {sid});
    if (!q.next())
        return std::nullopt;
    return DeviceSessionRow{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                            q.value(3).toBool()};
}

std::optional<DeviceRow> DeviceStore::device(qint64 id) const
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT %1 FROM devices WHERE id = ?").arg(deviceColumns), {id});
    if (!q.next())
        return std::nullopt;
    return readDevice(q);
}

QList<DeviceRow> DeviceStore::devicesOf(qint64 userId) const
{
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT %1 FROM devices WHERE user_id = ? ORDER BY is_default DESC, id").arg(deviceColumns),
        {userId});
    QList<DeviceRow> list;
    while (q.next())
        list.append(readDevice(q));
    return list;
}

// The id settles a tie between sessions created in the same millisecond. Open and closed sessions
// both count.
std::optional<SessionRow> DeviceStore::lastSession(qint64 deviceId) const
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT %1 FROM user_sessions WHERE device_id = ?"
                                          " ORDER BY created_at DESC, id DESC LIMIT 1")
                               .arg(sessionColumns),
                           {deviceId});
    if (!q.next())
        return std::nullopt;
    return readSession(q);
}

// One counted session with status 1 makes the whole device insecure. With since at 1000, a session
// closed at 1000 counts, one closed at 999 doesn't, and an open one counts whatever its age.
Verdict DeviceStore::deviceVerdict(qint64 deviceId, qint64 since) const
{
    QSqlQuery q = m_db.run(QStringLiteral("SELECT COUNT(*), SUM(status = 1) FROM user_sessions WHERE device_id = ?"
                                          " AND (closed_at IS NULL OR closed_at >= ?)"),
                           {deviceId, since});
    // An aggregate without GROUP BY yields one row even when nothing matches. The count must be
    // tested first, because SUM is then NULL, which reads as 0 and would pass for secure.
    q.next();
    if (q.value(0).toLongLong() == 0)
        return Verdict::undefined;
    return q.value(1).toLongLong() > 0 ? Verdict::insecure : Verdict::secure;
}

// Finds sessions that overlap the range, not just those begun in it. For 100 to 200, a session
// from 50 to 120 counts, while one closed at 99 or created at 200 doesn't. total must not be null
// and receives the count over all pages.
QList<SessionRow> DeviceStore::sessions(const QString &owner, qint64 ownerId, const TimeRange &range,
                                        const PageRequest &page, qint64 *total) const
{
    // `owner` is one of two fixed column names chosen by the callers below, never outside text.
    const QString where = QStringLiteral(" FROM user_sessions WHERE %1 = ? AND created_at < ?"
                                         " AND (closed_at IS NULL OR closed_at >= ?)")
                              .arg(owner);
    // Follows the order of the placeholders: owner, range end against created_at, range start
    // against closed_at. The count and the page share this list so that both see the same set.
    const QVariantList values{ownerId, range.endOr(), range.startOr()};
    *total = m_db.scalar(QStringLiteral("SELECT COUNT(*)") + where, values).toLongLong();
    // Without the id as second sort key, sessions with equal created_at could change places
    // between calls and show up on two pages or on none.
    return readSessions(m_db.run(QStringLiteral("SELECT %1").arg(sessionColumns) + where +
                                     QStringLiteral(" ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?"),
                                 values + QVariantList{page.countPerPage, page.offset()}));
}

QList<SessionRow> DeviceStore::sessionsOfDevice(qint64 deviceId, const TimeRange &range, const PageRequest &page,
                                                qint64 *total) const
{
    return sessions(QStringLiteral("device_id"), deviceId, range, page, total);
}

QList<SessionRow> DeviceStore::sessionsOfUser(qint64 userId, const TimeRange &range, const PageRequest &page,
                                              qint64 *total) const
{
    return sessions(QStringLiteral("user_id"), userId, range, page, total);
}

QList<SessionRow> DeviceStore::openSessionsOfUser(qint64 userId) const
{
    return readSessions(m_db.run(QStringLiteral("SELECT %1 FROM user_sessions WHERE user_id = ? AND closed_at IS NULL"
                                                " ORDER BY created_at DESC, id DESC")
                                     .arg(sessionColumns),
                                 {userId}));
}

// Ignores s.id and s.closedAt: the session starts open. The creation time is the caller's, not the
// clock's.
qint64 DeviceStore::openSession(const SessionRow &s) const
{
    return m_db.insert(QStringLiteral("INSERT INTO user_sessions(device_session_id, device_id, user_id, created_at,"
                                      " closed_at, ip, location_id, status) VALUES(?, ?, ?, ?, NULL, ?, ?, ?)"),
                       {s.deviceSessionId, s.deviceId, s.userId, s.createdAt, s.ip ? QVariant(*s.ip) : QVariant(),
                        s.locationId ? QVariant(*s.locationId) : QVariant(), int(s.status)});
}

// A session without closedAt ends at its createdAt, so it isn't stored as open by mistake. ip and
// location_id become NULL whatever s holds.
qint64 DeviceStore::addClosedSession(const SessionRow &s) const
{
    return m_db.insert(
        QStringLiteral("INSERT INTO user_sessions(device_session_id, device_id, user_id, created_at,"
                       " closed_at, ip, location_id, status) VALUES(?, ?, ?, ?, ?, NULL, NULL, ?)"),
        {s.deviceSessionId, s.deviceId, s.userId, s.createdAt, s.closedAt.value_or(s.createdAt), int(s.status)});
}

void DeviceStore::closeSession(qint64 id) const
{
    m_db.run(QStringLiteral("UPDATE user_sessions SET closed_at = ? WHERE id = ? AND closed_at IS NULL"),
             {QDateTime::currentMSecsSinceEpoch(), id});
}

} // namespace corvane::devserver
