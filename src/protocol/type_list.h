#pragma once

#include <type_traits>

namespace corvane::protocol {

template<class... Ts> struct TypeList
{
};

template<class T, class List> struct Contains;
template<class T, class... Ts> struct Contains<T, TypeList<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)>
{
};

// Calls f(std::type_identity<T>{}) for each type in order until it answers true.
template<class... Ts, class F> constexpr bool forEachType(TypeList<Ts...>, F &&f)
{
    return (f(std::type_identity<Ts>{}) || ...);
}

} // namespace corvane::protocol
