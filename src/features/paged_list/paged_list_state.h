#pragma once

#include "features/paged_list/paged_list_view_state.h"
#include "features/paged_list/pagination_config_state.h"
#include "features/paged_list/pagination_model_state.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane {

// One change of a paged screen's state: what it does not name stays, the flags as
// `PaginationModelState::Change` keeps them (one named true turns the other two off).
template<class Item> struct PagedListChange
{
    std::optional<domain::PaginationModel<Item>> model{};
    std::optional<QList<QDateTime>> filterDates{};
    std::optional<bool> hasError{};
    std::optional<bool> isInitialLoading{};
    std::optional<bool> isNextLoading{};
    std::optional<int> page{};
};

// The state every paged screen shares: the page asked for, the page shown with its flags, and the
// chosen days (none, one, or the first and the last). `Screen` is the concrete state, which adds
// what identifies its list.
template<class Screen, class Item> struct PagedListState
{
    PaginationConfigState paginationConfigState;
    PaginationModelState<Item> paginationModelState;
    QList<QDateTime> filterDates;

    bool operator==(const PagedListState &) const = default;

    Screen copyWith(const PagedListChange<Item> &change) const
    {
        Screen next = static_cast<const Screen &>(*this);
        next.paginationConfigState = paginationConfigState.copyWith(change.page);
        next.paginationModelState = paginationModelState.copyWith(
            {change.model, change.hasError, change.isInitialLoading, change.isNextLoading});
        if (change.filterDates)
            next.filterDates = *change.filterDates;
        return next;
    }

    PagedListViewState viewState() const
    {
        const auto &list = paginationModelState;
        return PagedListViewState{list.isInitialLoading,      list.hasError,
                                  list.isNextLoading,         list.hasData(),
                                  paginationConfigState.page, list.model.paginationData.totalPages};
    }

    // The request's bounds: the first and the last chosen day (the same one when only one is chosen).
    std::optional<QDateTime> startDate() const
    {
        return filterDates.isEmpty() ? std::nullopt : std::optional(filterDates.first());
    }
    std::optional<QDateTime> endDate() const
    {
        return filterDates.isEmpty() ? std::nullopt : std::optional(filterDates.last());
    }
};

} // namespace corvane
