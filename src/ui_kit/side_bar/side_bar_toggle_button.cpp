/*
 * Paints a round button whose chevron angle follows the controller's expansion, and passes taps
 * back to that controller. The loop closes through the changed signal: a tap toggles the state,
 * and each change then refreshes the accessible name and repaints. The gesture area supplies the
 * decoration, opacity and focus ring that paintEvent() combines with the shadow.
 */
#include "ui_kit/side_bar/side_bar_toggle_button.h"

#include "core/localization/app_localization.h"
#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/side_bar/side_bar_controller.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/box_shadow.h"

#include <QPainter>

#include <cmath>

namespace corvane::ui {

namespace {
constexpr int kIconSize = 20;

BoxShadow toggleShadow()
{
    return BoxShadow{colors().softShadow, 8, 0, {}};
}
} // namespace

int SideBarToggleButton::margin()
{
    // Rounded up so that a fractional shadow extent still fits inside the widget, which clips its
    // painting.
    return int(std::ceil(toggleShadow().extent()));
}

SideBarToggleButton::SideBarToggleButton(SideBarController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setFixedSize(diameter + 2 * margin(), diameter + 2 * margin());
    m_area = new GestureArea(this, HoverConfiguration::color(colors().hoverGrey),
                             TapConfiguration{0.7, [this] { m_controller->toggleExpanded(); }},
                             BoxDecoration{colors().white, colors().borderGrey, 1, diameter / 2.0});
    connect(m_controller, &SideBarController::changed, this, [this] {
        updateName();
        update();
    });
    updateName();
}

void SideBarToggleButton::updateName()
{
    setAccessibleName(AppLocalization::translate(m_controller->isExpanded() ? QStringLiteral("sideBar.collapse")
                                                                            : QStringLiteral("sideBar.expand")));
}

qreal SideBarToggleButton::rotationTurns() const
{
    return 0.5 * (1.0 - AppCurves::easeOut().valueForProgress(m_controller->expansion()));
}

void SideBarToggleButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(margin(), margin(), diameter, diameter);
    paintBoxShadow(p, circle, diameter / 2.0, toggleShadow());
    // Set after the shadow is painted, so the gesture's fade reaches the disc and the chevron but
    // not the shadow.
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, circle);
    // With the origin at the circle's centre the chevron turns in place, and its 20 pixel box runs
    // from -10 to 10.
    p.translate(circle.center());
    p.rotate(rotationTurns() * 360.0);
    AppIcons::chevronLeft().paint(p, QRectF(-kIconSize / 2.0, -kIconSize / 2.0, kIconSize, kIconSize),
                                  colors().darkText);
    // The focus ring uses the circle in widget coordinates and at full strength, so the rotation
    // and the fade must both be undone first.
    p.resetTransform();
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, circle, diameter / 2.0);
}

} // namespace corvane::ui
