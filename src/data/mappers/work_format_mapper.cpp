#include "data/mappers/work_format_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::WorkFormat WorkFormatMapper::fromEntity(const protocol::WorkFormat &entity)
{
    return domain::WorkFormat{.id = entity.id, .translation = entity.translation};
}

QList<domain::WorkFormat> WorkFormatMapper::fromListEntity(const QList<protocol::WorkFormat> &entities)
{
    QList<domain::WorkFormat> out;
    out.reserve(entities.size());
    for (const auto &e : entities)
        out << fromEntity(e);
    return sortedByText(std::move(out), [](const domain::WorkFormat &item) { return item.translation; });
}

} // namespace corvane
