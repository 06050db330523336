#include "data/mappers/pagination_data_mapper.h"

#include "protocol/entities/common.h"

#include <algorithm>
#include <limits>

namespace corvane {

namespace {
// The numbers are 64-bit on the wire; the client counts in int. A value past that range (or below
// zero) is the server's nonsense and is held at the edge instead of wrapping around.
int clamped(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}
} // namespace

domain::PaginationData PaginationDataMapper::fromEntity(const protocol::PaginationData &entity)
{
    return domain::PaginationData{.totalCount = clamped(entity.totalCount),
                                  .page = clamped(entity.page),
                                  .totalPages = clamped(entity.totalPages),
                                  .countPerPage = clamped(entity.countPerPage)};
}

} // namespace corvane
