#pragma once

#include "navigation/route_args.h"

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace corvane {

enum class RouteKind {
    page,
    // The page the program starts on; its address is "/".
    initialPage,
    // Opens over the current page and answers a result.
    dialog,
    // A tab that is only its nested stack. Any sub-path none of its children takes leads to the
    // child with the empty sub-path, the one the stack starts with.
    nestedStack,
};

// Everything the router knows of one route. The table of them is routes.h; the pages are
// attached by the features (see the page table there), so this layer stays below them.
struct RouteSpec
{
    const char *name = nullptr;
    const RouteSpec *parent = nullptr; // null for a root route
    // "/…" for a root route, a sub-path (never beginning with "/") for a child, ":name" marking a
    // parameter. Null: "/" for the initial page, "/" + the name in kebab case for any other.
    const char *path = nullptr;
    RouteKind kind = RouteKind::page;
    // The alternative of RouteArgs the route carries; 0 (std::monostate) when it takes none.
    std::size_t argsIndex = 0;
    // Rebuilds the arguments when the route is reached by its address alone.
    RouteArgs (*argsFromPath)(const PathParams &) = nullptr;
};

namespace detail {
template<class T, class Variant> struct VariantIndex;
template<class T, class... Ts> struct VariantIndex<T, std::variant<Ts...>>
{
    static constexpr std::size_t value = [] {
        std::size_t i = 0;
        ((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
        return i;
    }();
    static_assert(value < sizeof...(Ts), "not an alternative of RouteArgs");
};

template<class Args> RouteArgs argsFromPath(const PathParams &params)
{
    return Args::fromPath(params);
}
} // namespace detail

// For the table: a route that carries `Args`, which it rebuilds from its address alone. The only
// way to give a route arguments, so a route with arguments always has both.
template<class Args> constexpr RouteSpec takes(RouteSpec spec)
{
    spec.argsIndex = detail::VariantIndex<Args, RouteArgs>::value;
    spec.argsFromPath = &detail::argsFromPath<Args>;
    return spec;
}

template<class Args> constexpr std::size_t argsIndexOf()
{
    return detail::VariantIndex<Args, RouteArgs>::value;
}

constexpr bool sameName(const char *a, const char *b)
{
    return a && b && std::string_view(a) == std::string_view(b);
}

} // namespace corvane
