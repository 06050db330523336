#include "data/mappers/office_mapper.h"

#include "data/mappers/catalogue_order.h"
#include "protocol/entities/company.h"

namespace corvane {

domain::Office OfficeMapper::fromEntity(const protocol::Office &entity)
{
    return domain::Office{.id = entity.id, .address = entity.address};
}

QList<domain::Office> OfficeMapper::fromListEntity(const QList<protocol::Office> &entities)
{
    QList<domain::Office> out;
    out.reserve(entities.size());
    for (const auto &e : entities)
        out << fromEntity(e);
    return sortedByText(std::move(out), [](const domain::Office &item) { return item.address; });
}

} // namespace corvane
