#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace corvane::ui {

// A soft shadow under a rounded box: colour, blur radius, spread and offset in logical pixels.
struct BoxShadow
{
    QColor color;
    qreal blur = 0;
    qreal spread = 0;
    QPointF offset;

    // How far the shadow reaches beyond the box on its widest side.
    qreal extent() const;
    bool operator==(const BoxShadow &) const = default;
};

// Paints the shadow of `box` (the box itself is not filled). The blurred shape is rendered once per
// look and reused.
void paintBoxShadow(QPainter &painter, const QRectF &box, qreal radius, const BoxShadow &shadow);

} // namespace corvane::ui
