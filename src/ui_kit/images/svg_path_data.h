#pragma once

#include <QPainterPath>
#include <QStringView>

#include <optional>

namespace corvane::ui {

// The straight-line subset of SVG path data ("M m L l H h V v Z z", with implicit line-tos after a
// move-to): what outline pictures such as the world map are made of. Anything else — curves, arcs,
// a malformed number — gives no path, so the caller can skip that shape instead of drawing it wrong.
class SvgPathData
{
public:
    static std::optional<QPainterPath> parse(QStringView data);
};

} // namespace corvane::ui
