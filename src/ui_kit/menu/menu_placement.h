#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

namespace corvane::ui {

// How a floating card (the header menu, a filter dropdown) sits in its window: the window is reduced
// by `margin` and the card aligned inside what is left, x and y each −1 (start), 0 (centre) or 1 (end).
struct MenuPlacement
{
    QMargins margin;
    int x = 0;
    int y = 0;

    // The card's rectangle for its size in a window of `window`.
    QRect place(QSize cardSize, QSize window) const;
    bool operator==(const MenuPlacement &) const = default;
};

// The card's nominal size and the wrapper's padding (gaps to the window's edges and to the anchor).
struct MenuCardMetrics
{
    int width = 200;
    int height = 200;
    QMargins padding{8, 10, 8, 10};

    static MenuCardMetrics headerMenu() { return {200, 200, QMargins(8, 10, 8, 10)}; }
    static MenuCardMetrics filterDropdown() { return {240, 300, QMargins(12, 4, 12, 4)}; }
};

// One rule for every floating card. Centred on the anchor horizontally unless that comes too close
// to the right edge (then pinned to it); below the anchor unless there is more room above and not
// enough below (then at the bottom of the window). An anchor that is not laid out gives a centred card.
MenuPlacement placeMenu(std::optional<QRect> anchorInWindow, QSize window, const MenuCardMetrics &metrics);

} // namespace corvane::ui
