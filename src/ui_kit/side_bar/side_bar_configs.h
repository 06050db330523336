#pragma once

#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/app_text_styles.h"

#include <functional>

namespace corvane::ui {

// The measures of the side bar, one set for the whole client.
struct SideBarConfigs
{
    int expandedWidth = 246;
    int markerWidth = 4;
    int iconSize = 22;
    int itemPaddingHorizontal = 22;
    int itemPaddingVertical = 18;
    int iconTitleGap = 12;
    TextStyle labelStyle = AppTextStyles::manrope14Medium();

    int itemHeight() const { return itemPaddingVertical + iconSize + itemPaddingVertical; }
    int collapsedWidth() const { return markerWidth + 18 + iconSize + itemPaddingHorizontal; }
    static const SideBarConfigs &app()
    {
        static const SideBarConfigs configs;
        return configs;
    }
};

// One entry: its title (translated), icon and what a tap does.
struct SideBarItem
{
    QString title;
    AppIcon icon;
    std::function<void()> onTap;
};

} // namespace corvane::ui
