/*
 * Works out what the server reports about a peer: its address as text, its location and whether it
 * is secure. seenAddress() gives the textual form that the other lookups take, and the location
 * table is matched on that exact text. The secure networks are parsed once at construction and
 * only read afterwards.
 */
#include "connection_judge.h"

#include "dev_database.h"

namespace corvane::devserver {

ConnectionJudge::ConnectionJudge(const DevDatabase &db, const QStringList &secureNetworks,
                                 const QString &loopbackSeenAs)
    : m_db(db)
    , m_loopbackSeenAs(loopbackSeenAs)
{
    for (const QString &network : secureNetworks) {
        const auto subnet = QHostAddress::parseSubnet(network);
        if (subnet.first.isNull())
            qWarning("devserver: ignoring the secure network \"%s\"", qPrintable(network));
        else
            m_secureNetworks.append(subnet);
    }
}

QString ConnectionJudge::seenAddress(const QHostAddress &peer) const
{
    if (peer.isLoopback() && !m_loopbackSeenAs.isEmpty())
        return m_loopbackSeenAs;
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : peer.toString();
}

std::optional<qint64> ConnectionJudge::locationOf(const QString &ip) const
{
    const QVariant id = m_db.scalar(QStringLiteral("SELECT location_id FROM ip_locations WHERE ip = ?"), {ip});
    // No value and a stored NULL both mean an unknown location.
    return id.isValid() && !id.isNull() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

// Goes from country to city to location, because each step needs the id found or added before it.
// A country matches on name and code together, so a known name with a new code adds another
// country.
qint64 ConnectionJudge::ensureLocation(const QString &city, const QString &country, const QString &countryCode) const
{
    QVariant countryId =
        m_db.scalar(QStringLiteral("SELECT id FROM countries WHERE name = ? AND code = ?"), {country, countryCode});
    if (!countryId.isValid())
        countryId =
            m_db.insert(QStringLiteral("INSERT INTO countries(name, code) VALUES(?, ?)"), {country, countryCode});
    QVariant cityId =
        m_db.scalar(QStringLiteral("SELECT id FROM cities WHERE name = ? AND country_id = ?"), {city, countryId});
    if (!cityId.isValid())
        cityId = m_db.insert(QStringLiteral("INSERT INTO cities(name, country_id) VALUES(?, ?)"), {city, countryId});
    const QVariant location = m_db.scalar(
        QStringLiteral("SELECT id FROM locations WHERE country_id = ? AND city_id = ?"), {countryId, cityId});
    if (location.isValid())
        return location.toLongLong();
    return m_db.insert(QStringLiteral("INSERT INTO locations(country_id, city_id) VALUES(?, ?)"), {countryId, cityId});
}

bool ConnectionJudge::isSecure(const QString &ip) const
{
    // Text that is not an address is insecure, and so is every address when no network is
    // configured.
    const QHostAddress address(ip);
    if (address.isNull())
        return false;
    for (const auto &network : m_secureNetworks) {
        if (address.isInSubnet(network))
            return true;
    }
    return false;
}

} // namespace corvane::devserver
