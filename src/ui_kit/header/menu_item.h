#pragma once

#include "ui_kit/theme/app_icon.h"

#include <QString>

#include <functional>
#include <variant>

namespace corvane::ui {

// An entry of a drop-down menu: its title, an optional icon and what a tap does.
struct MenuAction
{
    QString title;
    AppIcon icon;
    std::function<void()> onTap;
};

// A thin line between groups of entries.
struct MenuDivider
{
    qreal thickness = 1.2;
    int indent = 8;
    int endIndent = 8;
};

using MenuItem = std::variant<MenuAction, MenuDivider>;

} // namespace corvane::ui
