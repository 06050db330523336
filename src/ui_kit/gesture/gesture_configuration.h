#pragma once

#include <QColor>
#include <QMarginsF>

#include <functional>
#include <optional>

namespace corvane::ui {

enum class HoverEffect { fade, color, fadeAndColor, custom };

struct HoverConfiguration
{
    HoverEffect effect = HoverEffect::fade;
    // Every movement back to rest.
    int exitDurationMs = 180;
    // Every movement towards hover, press or disabled.
    int enterDurationMs = 120;
    // Absent: the colour blend ends at the decoration's own colour.
    std::optional<QColor> hoverColor;
    // Absent: 1.3 × the tap opacity.
    std::optional<double> hoverOpacity;
    std::function<void()> onEnter;
    std::function<void()> onExit;

    static HoverConfiguration fade(std::optional<double> hoverOpacity = std::nullopt);
    static HoverConfiguration color(std::optional<QColor> hoverColor);
    static HoverConfiguration fadeAndColor(std::optional<QColor> hoverColor);
    static HoverConfiguration custom(std::function<void()> onEnter, std::function<void()> onExit);
    HoverConfiguration withDurations(int enterMs, int exitMs) const;
};

struct TapConfiguration
{
    // The content's opacity while pressed, and of a disabled area.
    double opacity = 0.5;
    // Absent: the area is inert.
    std::function<void()> onTap;
};

// What is drawn behind the content: background, border, corner radius.
struct BoxDecoration
{
    QColor color = Qt::transparent;
    QColor borderColor = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 0;
};

// The opacity rule, apart from any widget so it can be checked as a table.
namespace GestureOpacity {
// The opacity the fade reaches at its full extent.
double tweenEnd(double tapOpacity, std::optional<double> hoverOpacity, bool isDisabled);
// The fade-controller value that shows opacity `target` on a tween ending at `end`.
double controllerTarget(double target, double end);
double hoverTarget(double tapOpacity, std::optional<double> hoverOpacity);
double displayed(double end, double controllerValue);
} // namespace GestureOpacity

} // namespace corvane::ui
