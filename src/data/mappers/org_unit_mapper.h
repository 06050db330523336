#pragma once

#include "domain/employee/org_unit.h"

#include <QList>

namespace corvane {

namespace protocol {
struct OrgUnit;
}

struct OrgUnitMapper
{
    static domain::OrgUnit fromEntity(const protocol::OrgUnit &entity);
    // Sorted by name; the unit's type is not kept.
    static QList<domain::OrgUnit> fromListEntity(const QList<protocol::OrgUnit> &entities);
};

} // namespace corvane
