#pragma once

namespace corvane {

// What the views of a paged list need to know of its state.
struct PagedListViewState
{
    bool isInitialLoading = false;
    bool hasError = false;
    bool isNextLoading = false;
    bool hasData = false;
    int page = 0;
    int totalPages = 0;

    bool operator==(const PagedListViewState &) const = default;
};

} // namespace corvane
