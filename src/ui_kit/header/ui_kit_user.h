#pragma once

#include "domain/user/user.h"

#include <QString>

#include <optional>

namespace corvane::ui {

// The signed-in user as the header shows them.
struct User
{
    QString name;
    std::optional<QString> jobTitle;
    std::optional<QString> avatar;

    bool operator==(const User &) const = default;
};

namespace UiKitUserMapper {
// Full name, job title, and the small picture when there is one, else the full one.
User userToUlKit(const domain::User &user);
} // namespace UiKitUserMapper

} // namespace corvane::ui
