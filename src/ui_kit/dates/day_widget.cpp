/*
 * Paints one calendar day in layers, from back to front: range band, filled circle, ring, then the
 * number. A colour with zero alpha switches its layer off.
 */
#include "ui_kit/dates/day_widget.h"

#include <QPainter>

namespace corvane::ui {

void DayWidget::paint(QPainter &painter, const QRectF &box) const
{
    // The shorter side decides, so the circle fits a box of any shape: 40 by 32 gives a diameter
    // of 28.
    const qreal diameter = std::min(box.width(), box.height()) - 4;
    const QRectF circle(box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter, diameter);
    painter.setPen(Qt::NoPen);
    if (decoration.band.alpha() > 0) {
        QRectF band(box.left(), circle.top(), box.width(), circle.height());
        // A side without its flag ends at the centre, where the circle covers the band's cut edge.
        if (!decoration.bandLeft)
            band.setLeft(box.center().x());
        if (!decoration.bandRight)
            band.setRight(box.center().x());
        painter.fillRect(band, decoration.band);
    }
    if (decoration.circle.alpha() > 0) {
        painter.setBrush(decoration.circle);
        painter.drawEllipse(circle);
    }
    if (decoration.ring.alpha() > 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(decoration.ring, 1));
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.setFont(textStyle.font());
    painter.setPen(textColor);
    painter.drawText(box, Qt::AlignCenter, QString::number(date.day()));
}

} // namespace corvane::ui
