/*
 * Defines the paging block that the paged results of the devices and employee modules embed as
 * paginationData. The numbers start at 0 and are not checked against each other, so totalPages 0
 * with totalCount 5 can be stored.
 */
#pragma once

#include "protocol/modules_fwd.h"
#include "protocol/protocol_entity.h"

// The common module: the paging numbers of every paged result.

namespace corvane::protocol {

struct PaginationData
{
    qint64 page = 0;
    qint64 totalPages = 0;
    qint64 totalCount = 0;
    qint64 countPerPage = 0;

    bool operator==(const PaginationData &) const = default;
    using Module = CommonModule;
    static constexpr QLatin1String className{"PaginationData"};
    static constexpr auto fields()
    {
        return std::tuple{field("page", &PaginationData::page), field("totalPages", &PaginationData::totalPages),
                          field("totalCount", &PaginationData::totalCount),
                          field("countPerPage", &PaginationData::countPerPage)};
    }
};

} // namespace corvane::protocol
