/*
 * Measures and paints a cell as a row of optional blocks: icon, then custom picture, then stacked
 * text lines. Measuring and painting use the same gaps and fonts, so a change to one must be
 * matched in the other or aligned content shifts. The spoken text is separate from the painting
 * and falls back to the lines when no description is given.
 */
#include "ui_kit/table/app_table_cell.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace corvane::ui {

AppTableCell AppTableCell::text(const QString &text, const TextStyle &style, const QColor &color)
{
    AppTableCell cell;
    cell.lines = {AppTableCellLine{text, style, color}};
    return cell;
}

AppTableCell AppTableCell::iconOnly(const AppIcon &icon, int size, std::optional<QColor> color,
                                    const QString &description)
{
    AppTableCell cell;
    cell.icon = icon;
    cell.iconSize = size;
    cell.iconColor = color;
    cell.alignment = Qt::AlignCenter;
    cell.accessibleText = description;
    return cell;
}

QString AppTableCell::spokenText() const
{
    if (!accessibleText.isEmpty())
        return accessibleText;
    QStringList parts;
    for (const auto &line : lines)
        parts << line.text;
    return parts.join(QLatin1Char('\n'));
}

namespace {

// The gap counts only between an icon and a picture: a 24 pixel icon, a gap of 8 and a picture of
// 32 give 64.
int pictureBlockWidth(const AppTableCell &cell)
{
    int width = 0;
    if (!cell.icon.isNull())
        width += cell.iconSize;
    if (cell.picture)
        width += (width > 0 ? cell.iconGap : 0) + cell.pictureWidth;
    return width;
}

} // namespace

int AppTableCell::contentWidth() const
{
    qreal textWidth = 0;
    for (const auto &line : lines)
        textWidth = std::max(textWidth, QFontMetricsF(line.style.font()).horizontalAdvance(line.text));
    const int block = pictureBlockWidth(*this);
    // The widest line decides, rounded up: a 24 pixel icon, a gap of 8 and text of 40.3 give 73.
    return block + (block > 0 && textWidth > 0 ? iconGap : 0) + int(std::ceil(textWidth));
}

void AppTableCell::paint(QPainter &painter, const QRect &cellRect) const
{
    const QRect box = cellRect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const int block = pictureBlockWidth(*this);
    // Capped at the box, so content that is too wide starts at the left padding instead of before
    // it.
    const int width = std::min(contentWidth(), box.width());
    int x = box.left();
    if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() + 1 - width;

    if (!icon.isNull()) {
        // QRect's centre rounds down for even heights, hence the added 1: a cell 60 high from 0
        // has centre 29, so a 24 pixel icon starts at 18.
        const QRectF iconRect(x, box.center().y() + 1 - iconSize / 2.0, iconSize, iconSize);
        icon.paint(painter, iconRect, iconColor);
        x += iconSize + iconGap;
    }
    if (this->picture) {
        const QRectF pictureRect(x, box.top(), pictureWidth, box.height());
        this->picture(painter, pictureRect);
        x += pictureWidth + iconGap;
    }
    if (lines.isEmpty())
        return;

    qreal total = 0;
    for (const auto &line : lines)
        total += QFontMetricsF(line.style.font()).height();
    qreal y = box.top() + (box.height() - total) / 2;
    // Without a picture the lines align on their own inside the whole cell.
    if (block == 0)
        x = box.left();
    // QRect::right() is the last pixel inside, so 1 is added. The result is zero when the icon and
    // picture use up the width.
    const int textWidth = std::max(0, box.right() + 1 - x);
    for (const auto &line : lines) {
        const QFont font = line.style.font();
        const QFontMetricsF fm(font);
        painter.setFont(font);
        painter.setPen(line.color);
        const QRectF lineRect(x, y, textWidth, fm.height());
        // Beside a picture, x already reflects the cell's alignment, so aligning the text again
        // would pull it away from the picture.
        const Qt::Alignment h = block > 0 ? Qt::AlignLeft : (alignment & Qt::AlignHorizontal_Mask);
        painter.drawText(lineRect, int(h | Qt::AlignVCenter), fm.elidedText(line.text, Qt::ElideRight, textWidth));
        y += fm.height();
    }
}

} // namespace corvane::ui
