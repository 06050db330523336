/*
 * Configures a PaintedButton as the remove-all pill: translated label, no icon of its own, and the
 * given callback as its tap action. Style and hover settings are built by two local helpers
 * because the base class needs them before the constructor body runs.
 */
#include "ui_kit/popups/remove_all_popups_button.h"

#include "core/localization/app_localization.h"
#include "ui_kit/theme/app_colors.h"

namespace corvane::ui {

namespace {
PaintedButtonStyle pillStyle()
{
    PaintedButtonStyle style;
    style.textStyle = AppTextStyles::manrope14Regular();
    style.textColor = colors().white;
    style.padding = QMargins(10, 6, 10, 6);
    style.decoration.color = colors().accentRed;
    style.decoration.radius = 50;
    return style;
}

HoverConfiguration fadeHover()
{
    HoverConfiguration hover;
    hover.effect = HoverEffect::fade;
    hover.hoverOpacity = 0.85;
    return hover;
}
} // namespace

RemoveAllPopupsButton::RemoveAllPopupsButton(std::function<void()> onRemoveAll, QWidget *parent)
    : PaintedButton(AppLocalization::translate(QStringLiteral("popupNotification.removeAllButton")), AppIcon(),
                    pillStyle(), fadeHover(), TapConfiguration{0.7, std::move(onRemoveAll)}, false, parent)
{
    setObjectName(QStringLiteral("removeAllPopups"));
}

BoxShadow RemoveAllPopupsButton::shadow()
{
    // An alpha of 77 out of 255 is about 30 percent black.
    return BoxShadow{QColor(0, 0, 0, 77), 4, 0, QPointF(2, 2)};
}

} // namespace corvane::ui
