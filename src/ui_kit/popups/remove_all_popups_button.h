#pragma once

#include "ui_kit/controls/painted_button.h"
#include "ui_kit/theme/box_shadow.h"

namespace corvane::ui {

// "Close all": a red pill over the popups. Its shadow is painted by the stack underneath, so only
// the pill itself takes the pointer.
class RemoveAllPopupsButton : public PaintedButton
{
    Q_OBJECT

public:
    static constexpr int topOffset = 84;
    static constexpr int rightOffset = 40;

    explicit RemoveAllPopupsButton(std::function<void()> onRemoveAll, QWidget *parent = nullptr);

    static BoxShadow shadow();
};

} // namespace corvane::ui
