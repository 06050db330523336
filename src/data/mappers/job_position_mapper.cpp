#include "data/mappers/job_position_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::JobPosition JobPositionMapper::fromEntity(const protocol::JobPosition &entity)
{
    return domain::JobPosition{.id = entity.id, .translation = entity.translation};
}

QList<domain::JobPosition> JobPositionMapper::fromListEntity(const QList<protocol::JobPosition> &entities)
{
    QList<domain::JobPosition> out;
    out.reserve(entities.size());
    for (const auto &e : entities)
        out << fromEntity(e);
    return sortedByText(std::move(out), [](const domain::JobPosition &item) { return item.translation; });
}

} // namespace corvane
