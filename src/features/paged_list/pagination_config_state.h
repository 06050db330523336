#pragma once

#include <optional>

namespace corvane {

// The page a screen asks for. Every paged request of the application asks for 20 rows.
struct PaginationConfigState
{
    static constexpr int pageSize = 20;

    // 0 until the first request, which asks for page 1.
    int page = 0;
    int countPerPage = pageSize;

    bool operator==(const PaginationConfigState &) const = default;

    PaginationConfigState copyWith(std::optional<int> newPage) const
    {
        return PaginationConfigState{newPage.value_or(page), pageSize};
    }
};

} // namespace corvane
