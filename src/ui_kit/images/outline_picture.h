#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace corvane::ui {

// A large outline picture such as the world map: an SVG of straight-edged shapes whose root element
// carries the presentation ("fill", "stroke", "stroke-width", "fill-rule") for every path. It is
// drawn straight into an image over the colour it will sit on, one shape at a time, so drawing it
// costs little more memory than the image itself. A picture in greys over an opaque grey is kept
// one byte a pixel; over a see-through colour it keeps its transparency. Thin borders (under a
// device pixel) are drawn as hairlines of matching strength rather than through the stroker.
class OutlinePicture
{
public:
    // Fitted into `box` (logical pixels, aspect kept) at the device pixel ratio. A null image when
    // the file cannot be read or is not such a picture; a shape whose path data cannot be drawn is
    // left out.
    static QImage render(const QString &file, QSize box, qreal devicePixelRatio, const QColor &background);
};

} // namespace corvane::ui
