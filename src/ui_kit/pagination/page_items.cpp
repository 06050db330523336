#include "ui_kit/pagination/page_items.h"

#include <algorithm>

namespace corvane::ui {

QList<std::optional<int>> pageItems(int totalPages, int currentPage)
{
    // 64-bit arithmetic: the current page may be the largest int, and a + 3 must not wrap.
    const qint64 n = totalPages;
    const qint64 a = currentPage;
    QList<std::optional<int>> items;
    if (n <= 7) {
        for (qint64 i = 1; i <= n; ++i)
            items << int(i);
        return items;
    }
    constexpr qint64 k = 6;
    const qint64 c = a + 2 > k ? 1 : k;
    const qint64 d = n - a - 2 > k ? n : n - k + 1;
    const qint64 low = std::max<qint64>(1, std::min(a - 3, d - 1));
    const qint64 high = std::min(n, std::max(a + 3, c + 1));
    const auto add = [&](qint64 i) {
        if (i == 1 || i == n || (low < i && i < high))
            items << int(i);
        else if (i == low || i == high)
            items << std::nullopt;
    };
    // Only the first page, the window low … high and the last page can show: the pages between
    // are never visited, so a huge count costs no more than a small one.
    add(1);
    for (qint64 i = std::max<qint64>(2, low); i <= std::min(n - 1, high); ++i)
        add(i);
    add(n);
    return items;
}

int clampPage(int requested, int totalPages)
{
    return std::clamp(requested, 1, std::max(1, totalPages));
}

} // namespace corvane::ui
