#include "ui_kit/popups/popup_close_button.h"

#include "core/localization/app_localization.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"

#include <QPainter>

namespace corvane::ui {

PopupCloseButton::PopupCloseButton(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("popupClose"));
    setFixedSize(size, size);
    HoverConfiguration hover;
    hover.effect = HoverEffect::fade;
    TapConfiguration tap;
    tap.opacity = 0.5;
    tap.onTap = std::move(onClose);
    m_area = new GestureArea(this, std::move(hover), std::move(tap));
    m_area->setAccessibleRole(QAccessible::Button);
    // Named only once the area exists: naming asks assistive technology for the widget's interface,
    // which is built (and kept) from what the widget is at that moment.
    setAccessibleName(AppLocalization::translate(QStringLiteral("popupNotification.close")));
}

QSize PopupCloseButton::sizeHint() const
{
    return QSize(size, size);
}

void PopupCloseButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(m_area->opacity());
    AppIcons::crossIcon().paint(p, QRectF(0, 0, size, size), colors().darkText);
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), size / 2.0);
}

} // namespace corvane::ui
