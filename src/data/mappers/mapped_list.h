#pragma once

#include <QList>

#include <functional>
#include <type_traits>

namespace corvane {

// Every element of a list through one mapper, in the list's order.
template<class In, class F> auto mappedList(const QList<In> &items, F map)
{
    QList<std::decay_t<std::invoke_result_t<F &, const In &>>> out;
    out.reserve(items.size());
    for (const In &item : items)
        out << std::invoke(map, item);
    return out;
}

} // namespace corvane
