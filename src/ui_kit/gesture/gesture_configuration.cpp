/*
 * Builds hover configurations and holds the arithmetic that turns tap and hover settings into
 * opacities. A fade starts at full opacity and runs to an end value, with a controller value
 * telling how far along it is. The functions keep no state, so they can be called in any order.
 */
#include "ui_kit/gesture/gesture_configuration.h"

#include <algorithm>

namespace corvane::ui {

HoverConfiguration HoverConfiguration::fade(std::optional<double> hoverOpacity)
{
    HoverConfiguration c;
    c.effect = HoverEffect::fade;
    c.hoverOpacity = hoverOpacity;
    return c;
}

HoverConfiguration HoverConfiguration::color(std::optional<QColor> hoverColor)
{
    HoverConfiguration c;
    c.effect = HoverEffect::color;
    c.hoverColor = hoverColor;
    return c;
}

// Leaves the hover opacity absent, the case in which hoverTarget() derives one from the tap
// opacity.
HoverConfiguration HoverConfiguration::fadeAndColor(std::optional<QColor> hoverColor)
{
    HoverConfiguration c = color(hoverColor);
    c.effect = HoverEffect::fadeAndColor;
    return c;
}

HoverConfiguration HoverConfiguration::custom(std::function<void()> onEnter, std::function<void()> onExit)
{
    HoverConfiguration c;
    c.effect = HoverEffect::custom;
    c.onEnter = std::move(onEnter);
    c.onExit = std::move(onExit);
    return c;
}

HoverConfiguration HoverConfiguration::withDurations(int enterMs, int exitMs) const
{
    HoverConfiguration c = *this;
    c.enterDurationMs = enterMs;
    c.exitDurationMs = exitMs;
    return c;
}

namespace GestureOpacity {

namespace {
// Without a hover opacity of its own, hovering shows a bit more than the press does.
constexpr double kHoverFactor = 1.3;
} // namespace

double tweenEnd(double tapOpacity, std::optional<double> hoverOpacity, bool isDisabled)
{
    if (isDisabled)
        return tapOpacity;
    return std::min(tapOpacity, hoverOpacity.value_or(tapOpacity));
}

double controllerTarget(double target, double end)
{
    if (target == end)
        return 1.0;
    // A tween that does not fade at all has nothing to drive.
    if (end >= 1.0)
        return 0.0;
    return (target - end) / (1.0 - end);
}

double hoverTarget(double tapOpacity, std::optional<double> hoverOpacity)
{
    return hoverOpacity.value_or(kHoverFactor * tapOpacity);
}

// Linear from 1.0 at controller value 0 to the end at value 1: with end 0.5, value 0.5 shows 0.75.
double displayed(double end, double controllerValue)
{
    return 1.0 + (end - 1.0) * controllerValue;
}

} // namespace GestureOpacity

} // namespace corvane::ui
