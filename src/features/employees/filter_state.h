#pragma once

#include "ui_kit/filters/filter_option_item.h"

#include <QVariantList>

#include <memory>

namespace corvane {

// One option filter: every option in order, each with whether it is chosen.
struct FilterState
{
    ui::FilterOptionMap filterData;

    bool operator==(const FilterState &) const = default;

    // One unchosen option per element, in the list's order.
    template<class Item, class Data> static FilterState fromData(const QList<Data> &list)
    {
        FilterState state;
        for (const Data &element : list)
            state.filterData << ui::FilterOptionEntry{std::make_shared<const Item>(element), false};
        return state;
    }

    FilterState copyWith(std::optional<ui::FilterOptionMap> data) const
    {
        return FilterState{data ? *data : filterData};
    }
    // The same options, none chosen.
    FilterState reset() const
    {
        FilterState next = *this;
        for (ui::FilterOptionEntry &entry : next.filterData)
            entry.chosen = false;
        return next;
    }
    // The values of the chosen options, in order.
    QVariantList selected() const
    {
        QVariantList values;
        for (const ui::FilterOptionEntry &entry : filterData) {
            if (entry.chosen)
                values << entry.option->onSelectMapping();
        }
        return values;
    }
};

} // namespace corvane
