/*
 * Writes the computers of one demo account and their session history into devices, device_sessions
 * and user_sessions. seed() handles one device after another through a DeviceWriter, which
 * remembers the ids of the device added last, so sessions written afterwards belong to it.
 * Sessions placed by hand cover the special cases, and addHistory() fills the rest up to the count
 * constants. The generator is seeded from the user id, so an extra or missing draw shifts the
 * values drawn after it.
 */
#include "demo_account_devices.h"

#include "dev_database.h"

#include <QRandomGenerator>
#include <QUuid>

#include <limits>
#include <optional>

namespace corvane::devserver {

namespace {

// Milliseconds in 64 bits: 300 * day is 25,920,000,000, which does not fit in 32.
constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

const char *const secureAddresses[] = {"185.23.104.17", "185.23.104.45", "91.198.174.12", "10.8.0.5"};
const char *const insecureAddresses[] = {"78.46.12.200", "95.104.8.33", "213.55.3.19", "37.120.4.88"};

// Stored as plain numbers in user_sessions.status, where DemoSeeder also writes 0 and 1 with these
// meanings.
enum Status { secure = 0, insecure = 1, undefined = 2 };

struct Span
{
    qint64 start = 0;
    qint64 end = 0;
    // Meeting exactly at an edge does not count. A default Span sits at 0 and touches no session
    // that starts after the epoch.
    bool touches(qint64 from, qint64 to) const { return from < end && to > start; }
};

class DeviceWriter
{
public:
    DeviceWriter(const DevDatabase &db, qint64 userId, QRandomGenerator &random)
        : m_db(db)
        , m_userId(userId)
        , m_random(random)
    {
    }

    void addDevice(const QString &name, const char *model, int system, bool isDefault, qint64 added, qint64 updated)
    {
        QString serial;
        for (int i = 0; i < 10; ++i)
            serial += QLatin1Char("ABCDEFGHJKLMNPQRSTUVWXYZ0123456789"[m_random.bounded(34)]);
        const QString udid = QUuid(m_random.generate(), quint16(m_random.generate()), quint16(m_random.generate()), 1,
                                   2, 3, 4, 5, 6, 7, 8)
                                 .toString(QUuid::WithoutBraces);
        m_deviceId = m_db.insert(
            "INSERT INTO devices(user_id, name, serial_number, udid, model, system, is_default,"
            " added_at, last_updated) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {m_userId, name, serial, udid, QString::fromLatin1(model), system, isDefault ? 1 : 0, added, updated});
        // The device session opens when the device was added and stays open; addSession() links
        // its rows to it, so addDevice() has to come first.
        m_deviceSession = m_db.insert("INSERT INTO device_sessions(device_id, user_id, sid, opened_at, closed_at)"
                                      " VALUES(?, ?, NULL, ?, NULL)",
                                      {m_deviceId, m_userId, added});
    }

    // Without an address the server could not judge the connection: its verdict is undefined.
    void addSession(qint64 start, std::optional<qint64> end, const char *ip, Status status)
    {
        // Bound twice, for the column and for the lookup. If the address is NULL or not in
        // ip_locations, the subquery gives NULL for location_id.
        const QVariant address = ip ? QVariant(QString::fromLatin1(ip)) : QVariant();
        m_db.insert(
            "INSERT INTO user_sessions(device_session_id, device_id, user_id, created_at, closed_at, ip,"
            " location_id, status) VALUES(?, ?, ?, ?, ?, ?, (SELECT location_id FROM ip_locations WHERE ip = ?),"
            " ?)",
            {m_deviceSession, m_deviceId, m_userId, start, end ? QVariant(*end) : QVariant(), address, address,
             ip ? int(status) : int(undefined)});
    }

    // Closed sessions going back in time from `end`, 20 minutes to 9 hours long with 1 to 8 hours
    // between them. None touches `quiet`; those ending at or after `secureFrom` are secure.
    void addHistory(qint64 end, int count, Span quiet, qint64 secureFrom)
    {
        for (int i = 0; i < count; ++i) {
            const qint64 length = (20 + m_random.bounded(9 * 60 - 20)) * minute;
            qint64 start = end - length;
            // The session keeps its length but now ends an hour before the quiet span; later
            // rounds only go further back. With a span from 19 to 13 days ago, a two-hour session
            // ending 12 days 23 hours ago is moved to end 19 days 1 hour ago.
            if (quiet.touches(start, end)) {
                end = quiet.start - hour;
                start = end - length;
            }
            // Sessions ending before secureFrom have a one in four chance of being insecure. The
            // others skip the draw, so secureFrom also affects the random sequence.
            const bool bad = end < secureFrom && m_random.bounded(4) == 0;
            const char *ip = bad ? insecureAddresses[m_random.bounded(int(std::size(insecureAddresses)))]
                                 : secureAddresses[m_random.bounded(int(std::size(secureAddresses)))];
            addSession(start, end, ip, bad ? insecure : secure);
            end = start - hour - m_random.bounded(7 * 60) * minute;
        }
    }

private:
    const DevDatabase &m_db;
    const qint64 m_userId;
    QRandomGenerator &m_random;
    qint64 m_deviceId = 0;
    qint64 m_deviceSession = 0;
};

} // namespace

void DemoAccountDevices::seed(const DevDatabase &db, qint64 userId, const QString &firstName, qint64 now)
{
    QRandomGenerator random(quint32(1000 + userId));
    DeviceWriter writer(db, userId, random);
    const QString prefix = firstName.toUpper() + '-';
    constexpr qint64 never = std::numeric_limits<qint64>::max();

    // The Windows laptop: several pages, every odd session on its first page, an insecure status
    // and six quiet days in the middle of its history.
    writer.addDevice(prefix + QStringLiteral("THINKPAD"), "ThinkPad X1 Carbon Gen 11", 1, true, now - 300 * day,
                     now - day);
    writer.addSession(now - 35 * minute, std::nullopt, "185.23.104.17", secure);
    // Lasts 400 milliseconds: a session shorter than a second.
    writer.addSession(now - 3 * hour, now - 3 * hour + 400, "78.46.12.200", insecure);
    writer.addSession(now - 9 * hour, now - 9 * hour + 70 * minute, "46.99.12.7", insecure);
    // seedCatalogues() gives this address no location, so the row has an address but a NULL
    // location_id.
    writer.addSession(now - 20 * hour, now - 18 * hour, "203.0.113.50", insecure);
    writer.addSession(now - 30 * hour, now - 30 * hour + 45 * minute, nullptr, undefined);
    const qint64 longEnd = now - 32 * hour;
    writer.addSession(longEnd - 27 * hour - 15 * minute, longEnd, "91.198.174.12", secure);
    // Counts the ThinkPad sessions written by hand above, leaving 72 - 6 = 66 for the history.
    // Another one up there needs a higher number here to keep the total.
    const int special = 6;
    writer.addHistory(longEnd - 27 * hour - 15 * minute - 2 * hour, thinkPadSessions - special,
                      Span{now - 19 * day, now - 13 * day}, never);

    // The MacBook: an open session and only secure ones over the last seven days.
    writer.addDevice(prefix + QStringLiteral("MACBOOK"), "MacBook Pro 14 (M3)", 0, false, now - 200 * day,
                     now - 2 * day);
    writer.addSession(now - 2 * hour, std::nullopt, "91.198.174.12", secure);
    // One open session and 11 from here make the 12 of macBookSessions.
    writer.addHistory(now - 3 * hour, macBookSessions - 1, Span{}, now - 7 * day);

    // The Linux laptop: nothing for the last eight days, so its status is undefined.
    writer.addDevice(prefix + QStringLiteral("FRAMEWORK"), "Framework Laptop 13", 2, false, now - 120 * day,
                     now - 8 * day);
    writer.addHistory(now - 8 * day - 5 * hour, frameworkSessions, Span{}, never);
}

} // namespace corvane::devserver
