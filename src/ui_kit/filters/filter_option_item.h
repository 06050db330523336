#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace corvane::ui {

enum class FilterOptionType { single, multiple };

// One choice of a filter. The screens define the kinds over their own values: the text shown, and
// the value the owner uses when the option is chosen.
class FilterOptionItem
{
public:
    virtual ~FilterOptionItem() = default;
    virtual QString name() const = 0;
    virtual QVariant onSelectMapping() const = 0;
};

// An option and whether it is chosen; a map keeps its order.
struct FilterOptionEntry
{
    std::shared_ptr<const FilterOptionItem> option;
    bool chosen = false;

    bool operator==(const FilterOptionEntry &) const = default;
};
using FilterOptionMap = QList<FilterOptionEntry>;

namespace FilterOptions {
int chosenCount(const FilterOptionMap &map);
FilterOptionMap withAll(FilterOptionMap map, bool chosen);
} // namespace FilterOptions

} // namespace corvane::ui
