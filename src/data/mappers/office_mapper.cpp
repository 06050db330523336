/*
 * Reduces an office to its id and address; a list is mapped first and sorted second, because the
 * sort key is read from the domain objects.
 */
#include "data/mappers/office_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "data/mappers/mapped_list.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::Office OfficeMapper::fromEntity(const protocol::Office &entity)
{
    return domain::Office{.id = entity.id, .address = entity.address};
}

QList<domain::Office> OfficeMapper::fromListEntity(const QList<protocol::Office> &entities)
{
    return sortedByText(mappedList(entities, &OfficeMapper::fromEntity),
                        [](const domain::Office &item) { return item.address; });
}

} // namespace corvane
