/*
 * Picks the icon and the localised name for an operating system and builds an icon widget from the
 * two. Both lookups are static and share the same cases, so a system added to one needs adding to
 * the other to keep the mark and the spoken name in step.
 */
#include "ui_kit/controls/operating_system_widget.h"

#include "core/localization/app_localization.h"

namespace corvane::ui {

AppIcon OperatingSystemWidget::iconOf(domain::OperatingSystem system)
{
    switch (system) {
    case domain::OperatingSystem::macos:
        return AppIcons::macosIcon();
    case domain::OperatingSystem::windows:
        return AppIcons::windowsIcon();
    case domain::OperatingSystem::linux_:
        return AppIcons::linuxIcon();
    default:
        return AppIcons::computer();
    }
}

QString OperatingSystemWidget::nameOf(domain::OperatingSystem system)
{
    switch (system) {
    case domain::OperatingSystem::macos:
        return AppLocalization::translate(QStringLiteral("operatingSystem.macos"));
    case domain::OperatingSystem::windows:
        return AppLocalization::translate(QStringLiteral("operatingSystem.windows"));
    case domain::OperatingSystem::linux_:
        return AppLocalization::translate(QStringLiteral("operatingSystem.linux"));
    default:
        return AppLocalization::translate(QStringLiteral("operatingSystem.other"));
    }
}

// iconOf can run inside the base initialiser because it is static and touches no member of the
// unfinished object.
OperatingSystemWidget::OperatingSystemWidget(domain::OperatingSystem system, QWidget *parent)
    : AppIconWidget(iconOf(system), 28, std::nullopt, parent)
{
    // Screen readers hear the system, not "image".
    setDescription(nameOf(system));
}

} // namespace corvane::ui
