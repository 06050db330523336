#include "data/mappers/pagination_data_mapper.h"

#include "protocol/entities/common.h"

namespace corvane {

domain::PaginationData PaginationDataMapper::fromEntity(const protocol::PaginationData &entity)
{
    return domain::PaginationData{.totalCount = int(entity.totalCount),
                                  .page = int(entity.page),
                                  .totalPages = int(entity.totalPages),
                                  .countPerPage = int(entity.countPerPage)};
}

} // namespace corvane
