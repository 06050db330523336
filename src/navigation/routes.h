#pragma once

#include "navigation/route_spec.h"

#include <array>

// Every route, once. Screens navigate by route objects built from these (see route.h); the
// paths give every screen a stable address; the features attach a page to each (feature_pages).
namespace corvane::routes {

inline constexpr RouteSpec SplashRoute{.name = "SplashRoute", .kind = RouteKind::initialPage};
inline constexpr RouteSpec SignInRoute{.name = "SignInRoute", .path = "/sign-in"};
inline constexpr RouteSpec HomeRoute{.name = "HomeRoute", .path = "/home"};
inline constexpr RouteSpec AppCalendarDatePickerRoute =
    takes<AppCalendarDatePickerRouteArgs>({.name = "AppCalendarDatePickerRoute", .kind = RouteKind::dialog});

// The tabs of the home shell, in their order.
inline constexpr RouteSpec GeneralRoute{.name = "GeneralRoute", .parent = &HomeRoute, .path = "general"};
inline constexpr RouteSpec MyDevicesRouterWrapperRoute{
    .name = "MyDevicesRouterWrapperRoute", .parent = &HomeRoute, .path = "my-devices", .kind = RouteKind::nestedStack};
inline constexpr RouteSpec EmployeesRouterWrapperRoute{
    .name = "EmployeesRouterWrapperRoute", .parent = &HomeRoute, .path = "employees", .kind = RouteKind::nestedStack};

inline constexpr RouteSpec MyDevicesRoute{.name = "MyDevicesRoute", .parent = &MyDevicesRouterWrapperRoute, .path = ""};
inline constexpr RouteSpec DeviceHistoryRoute = takes<DeviceHistoryRouteArgs>(
    {.name = "DeviceHistoryRoute", .parent = &MyDevicesRouterWrapperRoute, .path = "device-history/:id"});

inline constexpr RouteSpec EmployeesRoute{.name = "EmployeesRoute", .parent = &EmployeesRouterWrapperRoute, .path = ""};
inline constexpr RouteSpec UserDevicesHistoryRoute = takes<UserDevicesHistoryRouteArgs>(
    {.name = "UserDevicesHistoryRoute", .parent = &EmployeesRouterWrapperRoute, .path = "employee-history/:id"});

// Root routes first in their order, then the children of each parent in theirs: the order in which
// addresses are matched and tabs are laid out.
inline constexpr std::array all{
    &SplashRoute,
    &SignInRoute,
    &HomeRoute,
    &AppCalendarDatePickerRoute,
    &GeneralRoute,
    &MyDevicesRouterWrapperRoute,
    &EmployeesRouterWrapperRoute,
    &MyDevicesRoute,
    &DeviceHistoryRoute,
    &EmployeesRoute,
    &UserDevicesHistoryRoute,
};

// Whether `entries` (anything with a `route` member pointing at a spec) names every route exactly once.
template<class Entries> consteval bool coverEachRouteOnce(const Entries &entries)
{
    for (const RouteSpec *spec : all) {
        int seen = 0;
        for (const auto &entry : entries)
            seen += entry.route == spec ? 1 : 0;
        if (seen != 1)
            return false;
    }
    return std::size(entries) == all.size();
}

namespace detail {
consteval bool wellFormed()
{
    for (std::size_t i = 0; i < all.size(); ++i) {
        const RouteSpec *spec = all[i];
        if (!spec->name || (spec->path == nullptr && spec->parent != nullptr))
            return false;
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (i != j && sameName(spec->name, all[j]->name))
                return false;
        }
        // A parent comes before its children.
        bool parentListed = spec->parent == nullptr;
        for (std::size_t j = 0; j < i; ++j)
            parentListed = parentListed || all[j] == spec->parent;
        if (!parentListed)
            return false;
    }
    return true;
}
// GCC cannot compare object addresses at compile time under -fsanitize=undefined, so the sanitizer
// build (which GCC marks only by __SANITIZE_ADDRESS__, the two always go together here) leaves the
// check to the plain build.
#ifndef __SANITIZE_ADDRESS__
static_assert(wellFormed(), "every route has a unique name and a path under a parent listed before it");
#endif
} // namespace detail

} // namespace corvane::routes
