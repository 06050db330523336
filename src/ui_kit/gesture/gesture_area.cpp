/*
 * Turns the mouse, key, focus and hide events of a host widget into hover, press and tap, and
 * animates an opacity and a fill colour to match. The event filter passes events to the pointer
 * and press methods, which flip a flag and call runHover() or runPress(). These drive two
 * controllers, m_fade and m_color, and opacity(), decorationColor() and the paint methods read the
 * result. Setters store the new values and tween ends before they start an animation. The
 * changed() signal repaints the host.
 */
#include "ui_kit/gesture/gesture_area.h"

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/gesture/gesture_area_accessible.h"
#include "ui_kit/theme/app_colors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <memory>

namespace corvane::ui {

namespace {
constexpr qreal kFocusRingWidth = 2.0;

// Outside 0 to 1 the nearer end is returned as it is, so a curve that overshoots cannot yield an
// invalid channel. Alpha takes part too: from 0 to 1 at t = 0.25 it is 0.25.
QColor lerp(const QColor &a, const QColor &b, double t)
{
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

bool isActivationKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}
} // namespace

GestureArea::GestureArea(QWidget *host, HoverConfiguration hover, TapConfiguration tap, BoxDecoration decoration,
                         bool isDisabled)
    : QObject(host)
    , m_host(host)
    , m_hover(std::move(hover))
    , m_tap(std::move(tap))
    , m_decoration(std::move(decoration))
    , m_isDisabled(isDisabled)
    , m_fade(new AnimationController(0.0, this))
    , m_color(new AnimationController(0.0, this))
{
    installGestureAreaAccessibility();
    connect(m_fade, &AnimationController::valueChanged, this, &GestureArea::changed);
    connect(m_color, &AnimationController::valueChanged, this, &GestureArea::changed);
    connect(this, &GestureArea::changed, host, qOverload<>(&QWidget::update));
    host->installEventFilter(this);
    m_colorBegin = m_decoration.color;
    m_colorEnd = m_hover.hoverColor.value_or(m_decoration.color);
    applyInteractivity();
    // A disabled area is shown at its disabled opacity from its first frame, without a fade.
    recomputeOpacityTween(false);
}

GestureArea::~GestureArea() = default;

// Looks at direct children only, so an area that belongs to a widget nested inside is not taken
// for this one's. Null when there is none.
GestureArea *GestureArea::of(const QObject *widget)
{
    if (!widget)
        return nullptr;
    return widget->findChild<GestureArea *>(QString(), Qt::FindDirectChildrenOnly);
}

// An area without a tap handler counts as inactive even when enabled: it gets no hover, no hand
// cursor and no focus.
bool GestureArea::isInteractive() const
{
    return !m_isDisabled && bool(m_tap.onTap);
}

void GestureArea::applyInteractivity()
{
    if (!m_host)
        return;
    if (isInteractive()) {
        m_host->setCursor(Qt::PointingHandCursor);
        m_host->setFocusPolicy(Qt::StrongFocus);
    } else {
        m_host->unsetCursor();
        m_host->setFocusPolicy(Qt::NoFocus);
        // A NoFocus policy does not take away focus already held. Clearing it also sends FocusOut
        // through the event filter, which cancels a key press in progress.
        if (m_host->hasFocus())
            m_host->clearFocus();
        m_hasKeyboardFocus = false;
    }
}

void GestureArea::setHoverConfiguration(HoverConfiguration hover)
{
    // Both comparisons need the old values, so they come before the move.
    const bool opacityChanged = hover.hoverOpacity != m_hover.hoverOpacity;
    const bool colorChanged = hover.hoverColor != m_hover.hoverColor;
    m_hover = std::move(hover);
    if (opacityChanged)
        recomputeOpacityTween();
    if (colorChanged) {
        m_colorBegin = m_decoration.color;
        m_colorEnd = m_hover.hoverColor.value_or(m_decoration.color);
        runHover();
        Q_EMIT changed();
    }
}

void GestureArea::setTapConfiguration(TapConfiguration tap)
{
    const bool opacityChanged = tap.opacity != m_tap.opacity;
    m_tap = std::move(tap);
    applyInteractivity();
    if (opacityChanged)
        recomputeOpacityTween();
}

void GestureArea::setOnTap(std::function<void()> onTap)
{
    // Works on a copy so that the press opacity is kept, and goes through setTapConfiguration() so
    // that cursor and focus policy follow the handler.
    TapConfiguration tap = m_tap;
    tap.onTap = std::move(onTap);
    setTapConfiguration(std::move(tap));
}

void GestureArea::setDecoration(BoxDecoration decoration)
{
    const bool colorChanged = decoration.color != m_decoration.color;
    m_decoration = std::move(decoration);
    if (colorChanged) {
        m_colorBegin = m_decoration.color;
        m_colorEnd = m_hover.hoverColor.value_or(m_decoration.color);
        runHover();
    }
    Q_EMIT changed();
}

void GestureArea::setDisabled(bool isDisabled)
{
    if (isDisabled == m_isDisabled)
        return;
    m_isDisabled = isDisabled;
    // The flags are cleared before the animations below, because these read them to choose their
    // targets.
    if (m_isDisabled) {
        m_isHovered = false;
        // No release will reach a disabled area.
        m_isPressed = false;
        m_keyDown = 0;
    }
    applyInteractivity();
    recomputeOpacityTween();
    m_colorBegin = m_decoration.color;
    m_colorEnd = m_hover.hoverColor.value_or(m_decoration.color);
    runHover();
    if (m_host && QAccessible::isActive()) {
        QAccessible::State state;
        // The event names the states that changed, not their new values, so the bit is set both
        // when disabling and when enabling.
        state.disabled = true;
        QAccessibleStateChangeEvent event(m_host, state);
        QAccessible::updateAccessibility(&event);
    }
}

void GestureArea::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    // Only assistive technology is told; drawing the checked look is left to the host.
    if (m_host && QAccessible::isActive()) {
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent event(m_host, state);
        QAccessible::updateAccessibility(&event);
    }
}

double GestureArea::opacity() const
{
    return GestureOpacity::displayed(m_opacityEnd, m_fade->value());
}

QColor GestureArea::decorationColor() const
{
    return lerp(m_colorBegin, m_colorEnd, m_color->value());
}

void GestureArea::paintDecoration(QPainter &painter, const QRectF &rect) const
{
    const QColor fill = decorationColor();
    const bool hasBorder = m_decoration.borderWidth > 0 && m_decoration.borderColor.alpha() > 0;
    if (fill.alpha() == 0 && !hasBorder)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so moving in by half the border keeps the stroke inside rect.
    // A border of 2 with radius 8 is drawn 1 further in with radius 7, which leaves the outer
    // corner at 8.
    const qreal inset = hasBorder ? m_decoration.borderWidth / 2 : 0;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    painter.setBrush(fill.alpha() ? QBrush(fill) : Qt::NoBrush);
    painter.setPen(hasBorder ? QPen(m_decoration.borderColor, m_decoration.borderWidth) : Qt::NoPen);
    // Capped at half the shorter side, so an oversized radius gives a pill.
    const qreal radius = std::max<qreal>(0, std::min(m_decoration.radius - inset, std::min(r.width(), r.height()) / 2));
    painter.drawRoundedRect(r, radius, radius);
    painter.restore();
}

void GestureArea::paintFocusRing(QPainter &painter, const QRectF &rect, std::optional<qreal> radius) const
{
    if (!m_hasKeyboardFocus || !m_host || !m_host->hasFocus())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring stays fully opaque even when the host paints itself faded.
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors().accentRed, kFocusRingWidth));
    const qreal half = kFocusRingWidth / 2;
    const QRectF r = rect.adjusted(half, half, -half, -half);
    const qreal rr = std::min(radius.value_or(m_decoration.radius), std::min(r.width(), r.height()) / 2);
    painter.drawRoundedRect(r, rr, rr);
    // A white line inside the ring keeps it visible on accent-red surfaces.
    const qreal inner = kFocusRingWidth + 0.75;
    // The red ring covers 0 to 2 from the edge. This line is 1.5 wide and centred at 2.75, so it
    // covers 2 to 3.5 and touches the ring without a gap.
    const QRectF ri = rect.adjusted(inner, inner, -inner, -inner);
    painter.setPen(QPen(colors().white, 1.5));
    // Shrinks with the distance between the two paths, 1.75, to keep the corners concentric: 8
    // becomes 6.25.
    const qreal rri = std::max<qreal>(0, rr - inner + half);
    painter.drawRoundedRect(ri, rri, rri);
    painter.restore();
}

// Taps without a press animation, and does nothing on an inactive area.
void GestureArea::activate()
{
    if (isInteractive())
        m_tap.onTap();
}

void GestureArea::recomputeOpacityTween(bool animate)
{
    // Must come first: the controller targets are worked out against this end.
    m_opacityEnd = GestureOpacity::tweenEnd(m_tap.opacity, m_hover.hoverOpacity, m_isDisabled);
    if (!animate) {
        // The first run: straight to where the press animation would lead.
        if (m_tap.onTap && (m_isPressed || m_isDisabled))
            m_fade->setValue(pressControllerTarget());
        Q_EMIT changed();
        return;
    }
    // Needed even if the controller does not move, since opacity() also depends on m_opacityEnd
    // and runPress() may return without animating.
    Q_EMIT changed();
    runPress();
}

// Press and hover share m_fade, so each wanted opacity is converted to a controller position on
// the same tween.
double GestureArea::pressControllerTarget() const
{
    return GestureOpacity::controllerTarget(m_tap.opacity, m_opacityEnd);
}

double GestureArea::hoverControllerTarget() const
{
    return GestureOpacity::controllerTarget(GestureOpacity::hoverTarget(m_tap.opacity, m_hover.hoverOpacity),
                                            m_opacityEnd);
}

// Pressed or disabled wins over hovered, and anything else returns to 0. A hover effect without a
// fade also ends at 0, even under the pointer.
void GestureArea::runFade(std::function<void()> onArrived)
{
    if (m_isPressed || m_isDisabled) {
        m_fade->animateTo(pressControllerTarget(), m_hover.enterDurationMs, AppCurves::emphasized(),
                          std::move(onArrived));
    } else if (m_isHovered && (m_hover.effect == HoverEffect::fade || m_hover.effect == HoverEffect::fadeAndColor)) {
        m_fade->animateTo(hoverControllerTarget(), m_hover.enterDurationMs, AppCurves::emphasized(),
                          std::move(onArrived));
    } else {
        m_fade->animateTo(0.0, m_hover.exitDurationMs, AppCurves::easeOutCubic(), std::move(onArrived));
    }
}

void GestureArea::runColor(std::function<void()> onArrived)
{
    if (m_isHovered && !m_isDisabled)
        m_color->animateTo(1.0, m_hover.enterDurationMs, AppCurves::emphasized(), std::move(onArrived));
    else
        m_color->animateTo(0.0, m_hover.exitDurationMs, AppCurves::easeOutCubic(), std::move(onArrived));
}

// Starts the effect for the present hover flag, or leaves a running one to finish. The flag is
// noted at the start and compared on arrival: if the pointer leaves halfway through a colour
// blend, the call returns early, and the follow-up then finds true turned to false and runs the
// blend back.
void GestureArea::runHover()
{
    const HoverEffect effect = m_hover.effect;
    if (effect == HoverEffect::custom)
        return;
    // A colour blend always completes; the follow-up below runs it back if needed.
    if (effect == HoverEffect::color && m_color->isAnimating())
        return;
    if (effect == HoverEffect::fade && m_fade->isAnimating() && m_isPressed)
        return;

    const bool snapshot = m_isHovered;
    // The area may be deleted before the animation arrives.
    QPointer<GestureArea> self(this);
    auto followUp = [self, snapshot] {
        if (self && self->m_isHovered != snapshot)
            self->runHover();
    };
    switch (effect) {
    case HoverEffect::fade:
        runFade(followUp);
        break;
    case HoverEffect::color:
        runColor(followUp);
        break;
    case HoverEffect::fadeAndColor: {
        // One follow-up once both have arrived.
        auto pending = std::make_shared<int>(2);
        // The counter is shared because the function is copied into both animations; with a plain
        // int each copy would count from 2 to 1 and the follow-up would not run.
        auto both = [pending, followUp] {
            if (--*pending == 0)
                followUp();
        };
        runFade(both);
        runColor(both);
        break;
    }
    case HoverEffect::custom:
        break;
    }
}

void GestureArea::runPress()
{
    if (!m_tap.onTap)
        return;
    // A release during the press fade does not cut it short, so even a quick tap shows the whole
    // press; the follow-up below then fades back. A new press does not wait and takes over a
    // running fade.
    if (m_fade->isAnimating() && !m_isPressed)
        return;
    const bool snapshot = m_isPressed;
    QPointer<GestureArea> self(this);
    runFade([self, snapshot] {
        if (self && self->m_isPressed != snapshot)
            self->runPress();
    });
}

void GestureArea::pointerEntered()
{
    if (!isInteractive())
        return;
    if (!m_isHovered) {
        m_isHovered = true;
        runHover();
    }
    // Called whatever the effect is. With HoverEffect::custom, runHover() animates nothing and the
    // reaction is left to this callback.
    if (m_hover.onEnter)
        m_hover.onEnter();
}

void GestureArea::pointerLeft()
{
    if (!isInteractive())
        return;
    if (m_isHovered) {
        m_isHovered = false;
        runHover();
    }
    if (m_hover.onExit)
        m_hover.onExit();
}

// Mouse and keyboard share one pressed flag, so a key pressed while the button is held starts no
// second press.
void GestureArea::pressDown()
{
    if (!isInteractive() || m_isPressed)
        return;
    m_isPressed = true;
    runPress();
}

void GestureArea::pressUp(bool completed)
{
    if (!m_isPressed)
        return;
    // Cleared before runPress(), which picks the fade's direction from it.
    m_isPressed = false;
    runPress();
    // The callback may delete the host (a page closing itself): nothing may follow it.
    if (completed && isInteractive())
        m_tap.onTap();
}

// Returning true consumes the event, so the host's own handler does not see it. Enter, leave,
// focus and hide are passed on.
bool GestureArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_host)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        pointerEntered();
        break;
    case QEvent::Leave:
        pointerLeft();
        break;
    // Qt sends a double click in place of the second press; without this case the second of two
    // quick clicks would be lost.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !isInteractive())
            return false;
        pressDown();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_isPressed)
            return false;
        // The widget that took the press also gets the release when the pointer has moved off it.
        // Letting go outside cancels the tap.
        const bool inside = m_host->rect().contains(mouse->position().toPoint());
        pressUp(inside);
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tab with nowhere else to go keeps the focus here: it was still asked for by keyboard.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !m_hasKeyboardFocus) {
            m_hasKeyboardFocus = true;
            Q_EMIT changed();
        }
        // The keypad's Enter carries KeypadModifier, so that one is allowed; with others, such as
        // Ctrl+Space, the key goes on to the host.
        if (!isInteractive() || !isActivationKey(key->key()) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Repeats and a second activation key are consumed without effect. With Space held,
        // pressing Enter changes nothing, and only the release of Space completes the tap.
        if (!key->isAutoRepeat() && m_keyDown == 0) {
            m_keyDown = key->key();
            pressDown();
        }
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || key->key() != m_keyDown)
            return false;
        // Reset before pressUp(), whose callback may delete this area.
        m_keyDown = 0;
        pressUp(true);
        return true;
    }
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus gained by a click shows no ring.
        m_hasKeyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        Q_EMIT changed();
        break;
    }
    case QEvent::FocusOut:
        m_hasKeyboardFocus = false;
        // The key's release will go to another widget, so the press ends here without a tap.
        if (m_keyDown) {
            m_keyDown = 0;
            pressUp(false);
        }
        Q_EMIT changed();
        break;
    case QEvent::Hide:
        // A hidden area gets no leave or release: come back at rest next time it shows.
        if (m_isHovered || m_isPressed) {
            m_isHovered = false;
            m_isPressed = false;
            m_keyDown = 0;
            // Set directly rather than animated, as nobody would see it. A disabled area with a
            // handler goes back to its disabled position instead of 0.
            m_color->setValue(0.0);
            m_fade->setValue(m_tap.onTap && m_isDisabled ? pressControllerTarget() : 0.0);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace corvane::ui
