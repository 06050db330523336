/*
 * Paints a round cross button whose tap and hover live in a GestureArea, and works out the fade
 * that painted children take from a clickable ancestor. Qt does not pass a painter's opacity on to
 * child widgets, so each part asks inheritedOpacity() when it paints.
 */
#include "ui_kit/filters/clear_button.h"

#include "core/localization/app_localization.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"

#include <QPainter>

namespace corvane::ui {

double inheritedOpacity(const QWidget *widget)
{
    // The walk starts at the parent, so the widget's own area is left out and the caller can
    // multiply it in: 0.5 pressed inside a field at 0.8 paints at 0.4.
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (const GestureArea *area = GestureArea::of(w))
            return area->opacity();
    }
    return 1.0;
}

ClearButton::ClearButton(int size, std::function<void()> onClear, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
    HoverConfiguration hover;
    hover.effect = HoverEffect::fadeAndColor;
    hover.hoverColor = colors().borderGrey;
    m_area = new GestureArea(this, hover, TapConfiguration{0.5, std::move(onClear)},
                             BoxDecoration{Qt::transparent, Qt::transparent, 0, size / 2.0});
    m_area->setAccessibleRole(QAccessible::Button);
    setAccessibleName(AppLocalization::translate(QStringLiteral("filters.common.clear")));
}

void ClearButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_area->opacity() * inheritedOpacity(this));
    m_area->paintDecoration(p, rect());
    AppIcons::crossIcon().paint(p, rect(), colors().greyText);
    // The focus ring is drawn at full strength even while the button fades.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), m_size / 2.0);
}

} // namespace corvane::ui
