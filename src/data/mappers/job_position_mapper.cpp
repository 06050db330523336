/*
 * Converts job positions one by one and sorts a list only after mapping, so the order follows the
 * translation held by the domain objects and not the server's order.
 */
#include "data/mappers/job_position_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "data/mappers/mapped_list.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::JobPosition JobPositionMapper::fromEntity(const protocol::JobPosition &entity)
{
    return domain::JobPosition{.id = entity.id, .translation = entity.translation};
}

QList<domain::JobPosition> JobPositionMapper::fromListEntity(const QList<protocol::JobPosition> &entities)
{
    return sortedByText(mappedList(entities, &JobPositionMapper::fromEntity),
                        [](const domain::JobPosition &item) { return item.translation; });
}

} // namespace corvane
