/*
 * Loads the company catalogues into memory and looks up locations in the database. The constructor
 * fills two views from the same rows: hashes by id for single lookups, and the filter lists in id
 * order. Later changes to those tables are not seen, whereas location() runs a query on each call,
 * so the database must outlive this object.
 */
#include "catalogue.h"

#include "dev_database.h"

namespace corvane::devserver {

namespace {

// JobPosition, WorkFormat and ProfessionalLevel share one shape.
template<class T> QList<T> readNamed(const DevDatabase &db, const QString &table, QHash<qint64, T> &into)
{
    // Returns the rows in id order and also puts each into the hash. The table name is pasted into
    // the SQL, because a placeholder cannot stand for a table, so pass only fixed names.
    QList<T> list;
    QSqlQuery q = db.run(QStringLiteral("SELECT id, translation, value FROM %1 ORDER BY id").arg(table));
    while (q.next()) {
        T item;
        item.id = q.value(0).toLongLong();
        item.translation = q.value(1).toString();
        item.value = q.value(2).toString();
        into.insert(item.id, item);
        list.append(item);
    }
    return list;
}

} // namespace

Catalogue::Catalogue(const DevDatabase &db)
    : m_db(db)
{
    QSqlQuery q = db.run(QStringLiteral("SELECT id, country_code, address FROM offices ORDER BY id"));
    while (q.next()) {
        const protocol::Office office{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
        m_offices.insert(office.id, office);
        m_filters.offices.append(office);
    }
    q = db.run(QStringLiteral("SELECT id, type_id, kind, name FROM org_units ORDER BY id"));
    while (q.next()) {
        // Column 2, the kind, is left out of the unit and only picks its filter list below; a kind
        // other than "department" or "division" falls into units.
        const protocol::OrgUnit unit{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(3).toString()};
        m_orgUnits.insert(unit.id, unit);
        const QString kind = q.value(2).toString();
        (kind == QLatin1String("department") ? m_filters.departments
         : kind == QLatin1String("division") ? m_filters.divisions
                                             : m_filters.units)
            .append(unit);
    }
    m_filters.jobPositions = readNamed(db, QStringLiteral("job_positions"), m_jobPositions);
    m_filters.workFormats = readNamed(db, QStringLiteral("work_formats"), m_workFormats);
    // The returned list is dropped: levels are looked up by id but offered in no filter here.
    readNamed(db, QStringLiteral("professional_levels"), m_levels);
    m_filters.sessionStatuses = {protocol::SecurityStatus::secure, protocol::SecurityStatus::insecure,
                                 protocol::SecurityStatus::undefined};
}

std::optional<protocol::Location> Catalogue::location(std::optional<qint64> id) const
{
    if (!id)
        return std::nullopt;
    QSqlQuery q = m_db.run(QStringLiteral("SELECT l.id, co.id, co.name, co.code, ci.id, ci.name FROM locations l"
                                          " JOIN countries co ON co.id = l.country_id"
                                          " JOIN cities ci ON ci.id = l.city_id WHERE l.id = ?"),
                           {*id});
    // The joins are inner, so a location whose country or city row is missing also counts as not
    // found.
    if (!q.next())
        return std::nullopt;
    protocol::Location location;
    location.id = q.value(0).toLongLong();
    location.country = {q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString()};
    // The city's country id is the location's own country (column 1), not the one in the cities
    // row.
    location.city = {q.value(4).toLongLong(), q.value(5).toString(), q.value(1).toLongLong()};
    return location;
}

} // namespace corvane::devserver
