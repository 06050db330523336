#pragma once

#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QList>

#include <functional>

class QPainter;

namespace corvane::ui {

// One line of text of a table cell.
struct AppTableCellLine
{
    QString text;
    TextStyle style;
    QColor color;
};

// What one table cell shows, inside 6 pixels of horizontal padding: an optional picture and, beside
// it, lines of text stacked and centred vertically. Cells are painted, not built from widgets, so a
// page of rows costs about what a plain table costs.
struct AppTableCell
{
    static constexpr int horizontalPadding = 6;

    QList<AppTableCellLine> lines;
    // Where the content sits in the cell.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    AppIcon icon;
    int iconSize = 24;
    std::optional<QColor> iconColor;
    int iconGap = 8;
    // A picture the cell draws itself (a flag, an avatar), `pictureWidth` wide, before the lines.
    std::function<void(QPainter &, const QRectF &)> picture;
    int pictureWidth = 0;
    // What assistive technology reads; the lines joined when empty.
    QString accessibleText;

    static AppTableCell text(const QString &text, const TextStyle &style, const QColor &color);
    static AppTableCell iconOnly(const AppIcon &icon, int size, std::optional<QColor> color,
                                 const QString &description);

    QString spokenText() const;
    // Width of the content without the padding.
    int contentWidth() const;
    void paint(QPainter &painter, const QRect &cellRect) const;
};

} // namespace corvane::ui
