#pragma once

namespace corvane::domain {

// The paging numbers of one page, as the server counts them (pages are 1-based).
struct PaginationData
{
    int totalCount = 0;
    int page = 0;
    int totalPages = 0;
    int countPerPage = 0;

    bool operator==(const PaginationData &) const = default;
};

} // namespace corvane::domain
