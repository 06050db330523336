/*
 * Converts work formats to id and translation; a list is sorted after mapping, so its order
 * depends on the translated text and not on the id or the server's order.
 */
#include "data/mappers/work_format_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "data/mappers/mapped_list.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::WorkFormat WorkFormatMapper::fromEntity(const protocol::WorkFormat &entity)
{
    return domain::WorkFormat{.id = entity.id, .translation = entity.translation};
}

QList<domain::WorkFormat> WorkFormatMapper::fromListEntity(const QList<protocol::WorkFormat> &entities)
{
    return sortedByText(mappedList(entities, &WorkFormatMapper::fromEntity),
                        [](const domain::WorkFormat &item) { return item.translation; });
}

} // namespace corvane
