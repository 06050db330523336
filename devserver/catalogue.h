#pragma once

#include "protocol/modules.h"

#include <QHash>

#include <optional>

namespace corvane::devserver {

class DevDatabase;

// The company catalogues, read once at start (they never change at run time), and the locations.
class Catalogue
{
public:
    explicit Catalogue(const DevDatabase &db);

    std::optional<protocol::Office> office(std::optional<qint64> id) const { return find(m_offices, id); }
    std::optional<protocol::OrgUnit> orgUnit(std::optional<qint64> id) const { return find(m_orgUnits, id); }
    std::optional<protocol::JobPosition> jobPosition(std::optional<qint64> id) const
    {
        return find(m_jobPositions, id);
    }
    std::optional<protocol::WorkFormat> workFormat(std::optional<qint64> id) const { return find(m_workFormats, id); }
    std::optional<protocol::ProfessionalLevel> professionalLevel(std::optional<qint64> id) const
    {
        return find(m_levels, id);
    }
    // Locations can be added while running (by the control API), so these are read each time.
    std::optional<protocol::Location> location(std::optional<qint64> id) const;

    // The choices of every filter, in the catalogues' own order.
    const protocol::EmployeeStatusesFilters &filters() const { return m_filters; }

private:
    template<class T> static std::optional<T> find(const QHash<qint64, T> &map, std::optional<qint64> id)
    {
        if (!id)
            return std::nullopt;
        const auto it = map.constFind(*id);
        return it == map.constEnd() ? std::nullopt : std::optional<T>(*it);
    }

    QHash<qint64, protocol::Office> m_offices;
    QHash<qint64, protocol::OrgUnit> m_orgUnits;
    QHash<qint64, protocol::JobPosition> m_jobPositions;
    QHash<qint64, protocol::WorkFormat> m_workFormats;
    QHash<qint64, protocol::ProfessionalLevel> m_levels;
    protocol::EmployeeStatusesFilters m_filters;
    const DevDatabase &m_db;
};

} // namespace corvane::devserver
