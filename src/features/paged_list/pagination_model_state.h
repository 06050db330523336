#pragma once

#include "domain/paging/pagination_model.h"

#include <optional>

namespace corvane {

// What a paged list shows, and whether it is loading or failed.
template<class T> struct PaginationModelState
{
    // What a new state changes. A flag not named is kept. At most one flag holds at a time (the list
    // is loading whole, loading another page, or failed), so naming one true turns the other two
    // off; a change that names none, such as new dates only, keeps them as they are.
    struct Change
    {
        std::optional<domain::PaginationModel<T>> model{};
        std::optional<bool> hasError{};
        std::optional<bool> isInitialLoading{};
        std::optional<bool> isNextLoading{};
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
        const bool raised = change.hasError.value_or(false) || change.isInitialLoading.value_or(false) ||
                            change.isNextLoading.value_or(false);
        const auto flag = [raised](const std::optional<bool> &named, bool current) {
            return named.value_or(!raised && current);
        };
        return PaginationModelState{change.model ? *change.model : model,
                                    flag(change.isInitialLoading, isInitialLoading),
                                    flag(change.isNextLoading, isNextLoading), flag(change.hasError, hasError)};
    }
};

} // namespace corvane
