/*
 * Reduces an org unit to its id and name; a list is mapped before it is sorted, as the key
 * function takes the domain type.
 */
#include "data/mappers/org_unit_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "data/mappers/mapped_list.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::OrgUnit OrgUnitMapper::fromEntity(const protocol::OrgUnit &entity)
{
    return domain::OrgUnit{.id = entity.id, .name = entity.name};
}

QList<domain::OrgUnit> OrgUnitMapper::fromListEntity(const QList<protocol::OrgUnit> &entities)
{
    return sortedByText(mappedList(entities, &OrgUnitMapper::fromEntity),
                        [](const domain::OrgUnit &item) { return item.name; });
}

} // namespace corvane
