#include "data/mappers/org_unit_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::OrgUnit OrgUnitMapper::fromEntity(const protocol::OrgUnit &entity)
{
    return domain::OrgUnit{.id = entity.id, .name = entity.name};
}

QList<domain::OrgUnit> OrgUnitMapper::fromListEntity(const QList<protocol::OrgUnit> &entities)
{
    QList<domain::OrgUnit> out;
    out.reserve(entities.size());
    for (const auto &e : entities)
        out << fromEntity(e);
    return sortedByText(std::move(out), [](const domain::OrgUnit &item) { return item.name; });
}

} // namespace corvane
