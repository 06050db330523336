#pragma once

#include "ui_kit/controls/painted_button.h"

namespace corvane::ui {

enum class AppButtonType { primary, secondary };

// The accent button: filled red with white label (primary) or red outline and label (secondary).
class AppButton : public PaintedButton
{
    Q_OBJECT

public:
    AppButton(std::function<void()> onTap, const QString &label, AppIcon icon = {},
              AppButtonType type = AppButtonType::primary, TextStyle labelStyle = AppTextStyles::manrope14Regular(),
              QWidget *parent = nullptr);
};

// A red label without a frame, single line with ellipsis; may be disabled.
class AppTextButton : public PaintedButton
{
    Q_OBJECT

public:
    AppTextButton(std::function<void()> onTap, const QString &label, bool isEnabled = true, QWidget *parent = nullptr);
};

// The full-width pill that starts the Google sign-in.
class GoogleAuthButton : public PaintedButton
{
    Q_OBJECT

public:
    GoogleAuthButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
};

} // namespace corvane::ui
