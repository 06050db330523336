/*
 * Declares the conversion of page numbers and counts from protocol to domain.
 */
#pragma once

#include "domain/paging/pagination_data.h"

namespace corvane {

namespace protocol {
struct PaginationData;
}

struct PaginationDataMapper
{
    static domain::PaginationData fromEntity(const protocol::PaginationData &entity);
};

} // namespace corvane
