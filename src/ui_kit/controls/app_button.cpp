/*
 * Defines three buttons that differ only in the style, hover and tap settings they pass to
 * PaintedButton, which they all derive from. Each style function reads colors() while the button
 * is being constructed, and the finished style is handed to the base by value or as a temporary.
 */
#include "ui_kit/controls/app_button.h"

#include "ui_kit/theme/app_colors.h"

namespace corvane::ui {

namespace {
PaintedButtonStyle appButtonStyle(AppButtonType type, TextStyle labelStyle)
{
    const auto &c = colors();
    const bool primary = type == AppButtonType::primary;
    PaintedButtonStyle s;
    s.textStyle = std::move(labelStyle);
    // The primary type has a white label on a red fill; other types have a red label on a
    // transparent one. The second red in the decoration is the same for both.
    s.textColor = primary ? c.white : c.accentRed;
    s.iconColor = s.textColor;
    s.iconSize = 18;
    s.gap = 6;
    s.padding = QMargins(20, 8, 20, 8);
    s.decoration = BoxDecoration{primary ? c.accentRed : QColor(Qt::transparent), c.accentRed, 1, 8};
    return s;
}

PaintedButtonStyle textButtonStyle()
{
    PaintedButtonStyle s;
    s.textStyle = AppTextStyles::manrope12SemiBold();
    s.textColor = colors().accentRed;
    s.padding = QMargins(16, 8, 16, 8);
    s.decoration = BoxDecoration{Qt::transparent, Qt::transparent, 0, 8};
    // Of the three styles, only this one turns elide on.
    s.elide = true;
    return s;
}

PaintedButtonStyle googleStyle()
{
    const auto &c = colors();
    PaintedButtonStyle s;
    s.textStyle = AppTextStyles::roboto18Medium();
    s.textColor = c.black54;
    s.iconSize = 28;
    s.gap = 8;
    s.padding = QMargins(24, 16, 24, 16);
    s.decoration = BoxDecoration{c.white, c.black54, 2, 29};
    return s;
}
} // namespace

AppButton::AppButton(std::function<void()> onTap, const QString &label, AppIcon icon, AppButtonType type,
                     TextStyle labelStyle, QWidget *parent)
    : PaintedButton(label, std::move(icon), appButtonStyle(type, std::move(labelStyle)), HoverConfiguration::fade(),
                    TapConfiguration{0.5, std::move(onTap)}, false, parent)
{
}

// The base takes the opposite flag, so isEnabled is negated on the way.
AppTextButton::AppTextButton(std::function<void()> onTap, const QString &label, bool isEnabled, QWidget *parent)
    : PaintedButton(label, {}, textButtonStyle(), HoverConfiguration::fade(), TapConfiguration{0.5, std::move(onTap)},
                    !isEnabled, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

GoogleAuthButton::GoogleAuthButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : PaintedButton(label, AppIcons::googleLogo(), googleStyle(), HoverConfiguration::color(colors().faintShadow),
                    TapConfiguration{0.5, std::move(onTap)}, false, parent)
{
    // Takes spare width but keeps to the height of its size hint, whereas AppTextButton merely
    // prefers its hinted width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace corvane::ui
