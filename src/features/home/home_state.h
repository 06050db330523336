#pragma once

#include "domain/user/user.h"
#include "domain/user_role.h"

#include <QList>

#include <optional>

namespace corvane {

struct HomeState
{
    domain::User user;
    domain::UserRole userRole = domain::UserRole::none;
    bool isMenuExpanded = true;
    int tabIndex = 0;

    bool operator==(const HomeState &) const = default;

    HomeState copyWith(std::optional<domain::User> u, std::optional<domain::UserRole> role,
                       std::optional<bool> menuExpanded, std::optional<int> tab) const
    {
        return HomeState{u.value_or(user), role.value_or(userRole), menuExpanded.value_or(isMenuExpanded),
                         tab.value_or(tabIndex)};
    }
};

// The tabs of the shell, in index order.
namespace HomeTabs {
constexpr int general = 0;
constexpr int myDevices = 1;
constexpr int employees = 2;
// The tabs whose side-bar entry a role sees: Employees only for administrators.
QList<int> visibleTo(domain::UserRole role);
} // namespace HomeTabs

} // namespace corvane
