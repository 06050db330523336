#include "catalogue.h"

#include "dev_database.h"

namespace corvane::devserver {

namespace {

// JobPosition, WorkFormat and ProfessionalLevel share one shape.
QJsonArray readNamed(const DevDatabase &db, const QString &table, QHash<qint64, QJsonObject> &into)
{
    QJsonArray list;
    QSqlQuery q = db.run(QStringLiteral("SELECT id, translation, value FROM %1 ORDER BY id").arg(table));
    while (q.next()) {
        const QJsonObject o{{"id", q.value(0).toLongLong()}, {"translation", q.value(1).toString()},
                            {"value", q.value(2).toString()}};
        into.insert(q.value(0).toLongLong(), o);
        list.append(o);
    }
    return list;
}

} // namespace

Catalogue::Catalogue(const DevDatabase &db) : m_db(db)
{
    QJsonArray offices;
    QSqlQuery q = db.run(QStringLiteral("SELECT id, country_code, address FROM offices ORDER BY id"));
    while (q.next()) {
        const QJsonObject o{{"id", q.value(0).toLongLong()}, {"countryCode", q.value(1).toString()},
                            {"address", q.value(2).toString()}};
        m_offices.insert(q.value(0).toLongLong(), o);
        offices.append(o);
    }
    QJsonArray departments, divisions, units;
    q = db.run(QStringLiteral("SELECT id, type_id, kind, name FROM org_units ORDER BY id"));
    while (q.next()) {
        const QJsonObject o{{"id", q.value(0).toLongLong()}, {"typeId", q.value(1).toLongLong()},
                            {"name", q.value(3).toString()}};
        m_orgUnits.insert(q.value(0).toLongLong(), o);
        const QString kind = q.value(2).toString();
        (kind == QLatin1String("department") ? departments : kind == QLatin1String("division") ? divisions : units)
            .append(o);
    }
    const QJsonArray positions = readNamed(db, QStringLiteral("job_positions"), m_jobPositions);
    const QJsonArray formats = readNamed(db, QStringLiteral("work_formats"), m_workFormats);
    readNamed(db, QStringLiteral("professional_levels"), m_levels);

    m_filters = QJsonObject{{"departments", departments}, {"divisions", divisions}, {"units", units},
                            {"jobPositions", positions},  {"workFormats", formats}, {"offices", offices},
                            {"sessionStatuses", QJsonArray{0, 1, 2}}};
}

QJsonValue Catalogue::location(std::optional<qint64> id) const
{
    if (!id)
        return QJsonValue::Null;
    QSqlQuery q = m_db.run(QStringLiteral("SELECT l.id, co.id, co.name, co.code, ci.id, ci.name FROM locations l"
                                          " JOIN countries co ON co.id = l.country_id"
                                          " JOIN cities ci ON ci.id = l.city_id WHERE l.id = ?"),
                           {*id});
    if (!q.next())
        return QJsonValue::Null;
    const QJsonObject country{{"id", q.value(1).toLongLong()}, {"name", q.value(2).toString()},
                              {"code", q.value(3).toString()}};
    const QJsonObject city{{"id", q.value(4).toLongLong()}, {"name", q.value(5).toString()},
                           {"countryId", q.value(1).toLongLong()}};
    return QJsonObject{{"id", q.value(0).toLongLong()}, {"country", country}, {"city", city}};
}

QJsonValue Catalogue::find(const QHash<qint64, QJsonObject> &map, std::optional<qint64> id)
{
    if (!id)
        return QJsonValue::Null;
    const auto it = map.constFind(*id);
    return it == map.constEnd() ? QJsonValue(QJsonValue::Null) : QJsonValue(*it);
}

} // namespace corvane::devserver
