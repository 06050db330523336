/*
 * Counts the chosen entries of a map, and sets all entries to one state in a copy, leaving the
 * caller's map untouched.
 */
#include "ui_kit/filters/filter_option_item.h"

namespace corvane::ui::FilterOptions {

int chosenCount(const FilterOptionMap &map)
{
    return int(std::count_if(map.begin(), map.end(), [](const FilterOptionEntry &e) { return e.chosen; }));
}

FilterOptionMap withAll(FilterOptionMap map, bool chosen)
{
    for (auto &entry : map)
        entry.chosen = chosen;
    return map;
}

} // namespace corvane::ui::FilterOptions
