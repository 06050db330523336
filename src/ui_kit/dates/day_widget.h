#pragma once

#include "ui_kit/theme/app_text_styles.h"

#include <QColor>
#include <QDate>
#include <QRectF>

class QPainter;

namespace corvane::ui {

// How the calendar decorates one day: a filled circle, a band of the range running through it
// (to the left, right or both), and an outline ring.
struct DayDecoration
{
    QColor circle = Qt::transparent;
    QColor band = Qt::transparent;
    bool bandLeft = false;
    bool bandRight = false;
    QColor ring = Qt::transparent;
};

// One day of the month grid: its number centred in the box, in the style and on the decoration the
// calendar decided. The flags travel with it for the calendar's sake; the day itself draws only what
// the style and decoration say.
struct DayWidget
{
    QDate date;
    TextStyle textStyle;
    QColor textColor;
    DayDecoration decoration;
    bool isToday = false;
    bool isSelected = false;
    bool isDisabled = false;

    void paint(QPainter &painter, const QRectF &box) const;
};

} // namespace corvane::ui
