#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <vector>

// Small helpers over any iterable the screens hold (QList, std::vector, …).
namespace corvane::CollectionUtils {

template<class Range, class Test>
auto firstWhereOrNull(const Range &range, Test test) -> std::optional<std::decay_t<decltype(*std::begin(range))>>
{
    for (const auto &element : range) {
        if (test(element))
            return element;
    }
    return std::nullopt;
}

// The list spelling of firstWhereOrNull.
template<class Range, class Test> auto whereOrNull(const Range &range, Test test)
{
    return firstWhereOrNull(range, test);
}

template<class Range> auto firstOrNull(const Range &range) -> std::optional<std::decay_t<decltype(*std::begin(range))>>
{
    if (std::begin(range) == std::end(range))
        return std::nullopt;
    return *std::begin(range);
}

template<class Range> auto lastOrNull(const Range &range) -> std::optional<std::decay_t<decltype(*std::begin(range))>>
{
    std::optional<std::decay_t<decltype(*std::begin(range))>> last;
    for (const auto &element : range)
        last = element;
    return last;
}

// f(element, index), index counted from 0.
template<class Range, class F> auto mapEnumerated(const Range &range, F f)
{
    using Result = std::decay_t<decltype(f(*std::begin(range), std::size_t{0}))>;
    std::vector<Result> out;
    std::size_t index = 0;
    for (const auto &element : range)
        out.push_back(f(element, index++));
    return out;
}

// True when every element is the boolean true (so true for an empty range); elements may be plain
// booleans or optional ones, where absent counts as not true.
template<class Range> bool everyTrue(const Range &range)
{
    for (const auto &element : range) {
        using Element = std::decay_t<decltype(element)>;
        if constexpr (std::is_same_v<Element, bool>) {
            if (!element)
                return false;
        } else {
            if (!element.has_value() || *element != true)
                return false;
        }
    }
    return true;
}

// True when every element is absent (so true for an empty range).
template<class Range> bool everyNull(const Range &range)
{
    for (const auto &element : range) {
        if (element)
            return false;
    }
    return true;
}

} // namespace corvane::CollectionUtils
