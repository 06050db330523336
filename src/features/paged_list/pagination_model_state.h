#pragma once

#include "domain/paging/pagination_model.h"

#include <optional>

namespace corvane {

// What a paged list shows, and whether it is loading or failed.
template<class T> struct PaginationModelState
{
    // The flags a new state sets. Each one not named turns false: a copy never carries a flag over,
    // so every change of a paged screen says which flags it wants and clears the rest.
    struct Change
    {
        std::optional<domain::PaginationModel<T>> model{};
        bool hasError = false;
        bool isInitialLoading = false;
        bool isNextLoading = false;
    };

    domain::PaginationModel<T> model = domain::PaginationModel<T>::empty();
    // A full reload is under way.
    bool isInitialLoading = false;
    // A page of a list already shown is being fetched.
    bool isNextLoading = false;
    bool hasError = false;

    bool operator==(const PaginationModelState &) const = default;

    bool hasData() const { return model.hasData(); }

    PaginationModelState copyWith(const Change &change) const
    {
        return PaginationModelState{change.model ? *change.model : model, change.isInitialLoading, change.isNextLoading,
                                    change.hasError};
    }
};

} // namespace corvane
