#pragma once

#include "domain/paging/pagination_data.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane::domain {

// The moment a page was built. Strictly increasing within a run, so two pages built one after the
// other never compare equal even when the clock has not moved between them.
QDateTime nextPaginationTimestamp();

// One page of results. A page is stamped when it is built, so reloading the same page yields a new
// value and the screen showing it updates.
template<class T> struct PaginationModel
{
    PaginationData paginationData;
    std::optional<QDateTime> timestamp;
    QList<T> items;

    bool operator==(const PaginationModel &) const = default;

    bool hasData() const { return !items.isEmpty(); }

    static PaginationModel create(QList<T> items, PaginationData paginationData)
    {
        return PaginationModel{paginationData, nextPaginationTimestamp(), std::move(items)};
    }
    // No items, no numbers, no stamp: what a list shows while it is cleared.
    static const PaginationModel &empty()
    {
        static const PaginationModel model{};
        return model;
    }
};

} // namespace corvane::domain
