/*
 * Places a floating card in two steps. placeMenu turns the anchor and the card's nominal metrics
 * into margins and an alignment, and place turns those into a rectangle for the card's real size.
 * The anchor is not kept in the result, so a card can be resized from the same placement without
 * following an anchor that moved.
 */
#include "ui_kit/menu/menu_placement.h"

#include <algorithm>

namespace corvane::ui {

QRect MenuPlacement::place(QSize cardSize, QSize window) const
{
    const QRect area = QRect(QPoint(0, 0), window).marginsRemoved(margin);
    // The inner max keeps margins larger than the window from giving a negative width; the card
    // shrinks to zero instead.
    const int w = std::min(cardSize.width(), std::max(0, area.width()));
    const int h = std::min(cardSize.height(), std::max(0, area.height()));
    int left = area.left() + (area.width() - w) / 2;
    if (x < 0)
        left = area.left();
    else if (x > 0)
        left = area.left() + area.width() - w;
    int top = area.top() + (area.height() - h) / 2;
    if (y < 0)
        top = area.top();
    else if (y > 0)
        top = area.top() + area.height() - h;
    return QRect(left, top, w, h);
}

MenuPlacement placeMenu(std::optional<QRect> anchorInWindow, QSize window, const MenuCardMetrics &metrics)
{
    if (!anchorInWindow || anchorInWindow->isEmpty())
        return MenuPlacement{};
    const QMargins &pad = metrics.padding;
    const double ox = anchorInWindow->x();
    const double oy = anchorInWindow->y();
    const double w = anchorInWindow->width();
    const double h = anchorInWindow->height();
    const double W = window.width();
    const double H = window.height();

    MenuPlacement placement;
    // How far a card centred on the anchor reaches left of it.
    const double a = metrics.width / 2.0 - w / 2.0;
    // With a 1000 wide window, an anchor at 900 that is 60 wide, a 200 wide card and 8 of padding,
    // a is 70 and 1000 - 960 - 70 - 8 = -38, so the card is pinned right.
    if (W - (ox + w) - a - pad.right() < 0) {
        placement.x = 1;
        placement.margin.setLeft(pad.left());
    } else {
        placement.x = -1;
        placement.margin.setLeft(int(std::max(ox - a, double(pad.left()))));
    }
    placement.margin.setRight(pad.right());

    const double below = H - (oy + h) - metrics.height - pad.top();
    const double above = oy - metrics.height - pad.top();
    if (below < 0 && below < above) {
        placement.y = 1;
        placement.margin.setTop(pad.top());
        placement.margin.setBottom(pad.bottom());
    } else {
        placement.y = -1;
        placement.margin.setBottom(pad.bottom());
        const bool roomBelow = H - (oy + h) > oy;
        placement.margin.setTop(above < 0 && roomBelow ? int(oy + h + pad.top()) : pad.top());
    }
    return placement;
}

} // namespace corvane::ui
