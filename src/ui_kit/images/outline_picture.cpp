/*
 * Paints an SVG of straight-edged paths into an image in one pass over the file, without building
 * a document first. render reads the root element into a Presentation, chooses the image size and
 * pixel format from it, sets pen, brush and transform once, and then paints each path element as
 * the reader meets it. Of a path only its "d" attribute is read, so a colour or transform set on a
 * path or a group has no effect. A broken file shows only once reading stops, and the half-painted
 * image is then dropped.
 */
#include "ui_kit/images/outline_picture.h"

#include "ui_kit/images/svg_path_data.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QXmlStreamReader>

#include <cmath>

Q_LOGGING_CATEGORY(lcOutlinePicture, "corvane.ui.picture")

namespace corvane::ui {

namespace {

struct Presentation
{
    QRectF viewBox;
    QColor fill = Qt::black;
    QColor stroke;
    double strokeWidth = 1.0;
    Qt::FillRule fillRule = Qt::WindingFill;
};

// An absent attribute keeps the default. "none" and a colour that cannot be read both give an
// invalid QColor, which borderPen and render take as "do not paint".
QColor paint(QStringView value, const QColor &fallback)
{
    if (value.isNull())
        return fallback;
    if (value == u"none")
        return {};
    return QColor::fromString(value);
}

std::optional<Presentation> readRoot(const QXmlStreamAttributes &attributes)
{
    Presentation look;
    QList<double> numbers;
    const QString viewBox = attributes.value(QLatin1StringView("viewBox")).toString();
    // Commas and spaces may be mixed: "0,0 200,100" splits at the commas into "0", "0 200" and
    // "100", then at the spaces into the four numbers.
    for (const QString &part : viewBox.split(u',')) {
        for (const QString &piece : part.simplified().split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            numbers.append(piece.toDouble(&ok));
            if (!ok)
                return std::nullopt;
        }
    }
    // render divides by the width and the height, so neither may be zero.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    look.viewBox = QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
    look.fill = paint(attributes.value(QLatin1StringView("fill")), look.fill);
    look.stroke = paint(attributes.value(QLatin1StringView("stroke")), look.stroke);
    if (attributes.hasAttribute(QLatin1StringView("stroke-width"))) {
        bool ok = false;
        const double width = attributes.value(QLatin1StringView("stroke-width")).toDouble(&ok);
        if (ok && width >= 0)
            look.strokeWidth = width;
    }
    if (attributes.value(QLatin1StringView("fill-rule")) == u"evenodd")
        look.fillRule = Qt::OddEvenFill;
    return look;
}

// An invalid colour paints nothing, so it does not stand in the way of a grey image.
bool isGrey(const QColor &color)
{
    return !color.isValid() || (color.red() == color.green() && color.green() == color.blue());
}

// The border: a hairline at the strength of a line thinner than a pixel, else a real pen.
QPen borderPen(const Presentation &look, double scale)
{
    if (!look.stroke.isValid() || look.strokeWidth <= 0)
        return Qt::NoPen;
    const double deviceWidth = look.strokeWidth * scale;
    // The width stays in viewBox units because the painter's scale enlarges it.
    if (deviceWidth > 1.0)
        return QPen(look.stroke, look.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    QColor faded = look.stroke;
    // A stroke of 0.5 at scale 0.4 would be 0.2 pixels wide, so it is drawn one pixel wide at 0.2
    // of its alpha.
    faded.setAlphaF(float(faded.alphaF() * deviceWidth));
    QPen hairline(faded, 0);
    hairline.setCosmetic(true);
    return hairline;
}

} // namespace

QImage OutlinePicture::render(const QString &file, QSize box, qreal devicePixelRatio, const QColor &background)
{
    QFile source(file);
    // An empty box returns quietly; only a file that cannot be opened is logged.
    if (box.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        if (!box.isEmpty())
            qCWarning(lcOutlinePicture).noquote() << "cannot read" << file;
        return {};
    }
    QXmlStreamReader xml(&source);
    if (!xml.readNextStartElement() || xml.name() != u"svg") {
        qCWarning(lcOutlinePicture).noquote() << file << "is not an SVG picture";
        return {};
    }
    const auto look = readRoot(xml.attributes());
    if (!look) {
        qCWarning(lcOutlinePicture).noquote() << file << "has no usable viewBox";
        return {};
    }

    // A 200 by 100 viewBox in a 100 by 100 box at ratio 2 gives 200 by 100 device pixels.
    // Fractions are rounded up.
    const QSizeF fitted = look->viewBox.size().scaled(QSizeF(box) * devicePixelRatio, Qt::KeepAspectRatio);
    const QSize pixels(int(std::ceil(fitted.width())), int(std::ceil(fitted.height())));
    if (pixels.isEmpty())
        return {};
    // Over a see-through colour the picture keeps its own transparency, at full size.
    const QColor under = background.isValid() ? background : QColor(Qt::white);
    const bool opaque = under.alpha() == 255;
    const bool greys = opaque && isGrey(under) && isGrey(look->fill) && isGrey(look->stroke);
    QImage image(pixels, greys    ? QImage::Format_Grayscale8
                         : opaque ? QImage::Format_RGB32
                                  : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(under);

    const double scale = pixels.width() / look->viewBox.width();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each axis is scaled from the rounded pixel size, so the viewBox fills the image to its
    // edges.
    painter.scale(scale, pixels.height() / look->viewBox.height());
    // Applied to points before the scale, so the viewBox's corner lands on pixel 0, 0 even when it
    // does not start at zero.
    painter.translate(-look->viewBox.topLeft());
    painter.setPen(borderPen(*look, scale));
    painter.setBrush(look->fill.isValid() ? QBrush(look->fill) : QBrush(Qt::NoBrush));

    int skipped = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"path")
            continue;
        auto shape = SvgPathData::parse(xml.attributes().value(QLatin1StringView("d")));
        if (!shape) {
            ++skipped;
            continue;
        }
        shape->setFillRule(look->fillRule);
        painter.drawPath(*shape);
    }
    painter.end();
    // The reader also reports its end after an error, so the loop alone does not tell a finished
    // file from a broken one.
    if (xml.hasError()) {
        qCWarning(lcOutlinePicture).noquote() << file << "is broken:" << xml.errorString();
        return {};
    }
    if (skipped > 0)
        qCWarning(lcOutlinePicture).noquote() << file << ":" << skipped << "shapes with path data that cannot be drawn";
    // Set after painting: a painter opened on an image with a ratio would scale by it once more.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace corvane::ui
