#pragma once

#include <variant>

namespace corvane {

// Fetches the page the state asks for.
struct LoadAction
{
};
// Reloads from page 1, keeping the dates.
struct RefreshAction
{
};
// Opens the date picker; a confirmed choice reloads from page 1.
struct DateChangeAction
{
};
// Drops the dates and reloads from page 1.
struct DateClearAction
{
};
// Asks for another page, debounced.
struct ChangePageAction
{
    int page = 1;
};

using PagedListEvent = std::variant<LoadAction, RefreshAction, DateChangeAction, DateClearAction, ChangePageAction>;

} // namespace corvane
