#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace corvane::devserver {

class DevDatabase;

// The company catalogues, read once at start (they never change at run time), and the locations,
// in the JSON form of their wire entities.
class Catalogue
{
public:
    explicit Catalogue(const DevDatabase &db);

    QJsonValue office(std::optional<qint64> id) const { return find(m_offices, id); }
    QJsonValue orgUnit(std::optional<qint64> id) const { return find(m_orgUnits, id); }
    QJsonValue jobPosition(std::optional<qint64> id) const { return find(m_jobPositions, id); }
    QJsonValue workFormat(std::optional<qint64> id) const { return find(m_workFormats, id); }
    QJsonValue professionalLevel(std::optional<qint64> id) const { return find(m_levels, id); }
    // Locations can be added while running (by the control API), so these are read each time.
    QJsonValue location(std::optional<qint64> id) const;

    // The choices of every filter, in the catalogues' own order.
    QJsonObject filters() const { return m_filters; }

private:
    static QJsonValue find(const QHash<qint64, QJsonObject> &map, std::optional<qint64> id);

    QHash<qint64, QJsonObject> m_offices, m_orgUnits, m_jobPositions, m_workFormats, m_levels;
    const DevDatabase &m_db;
    QJsonObject m_filters;
};

} // namespace corvane::devserver
