#include "ui_kit/pagination/page_items.h"

#include <algorithm>

namespace corvane::ui {

QList<std::optional<int>> pageItems(int totalPages, int currentPage)
{
    const int n = totalPages;
    const int a = currentPage;
    QList<std::optional<int>> items;
    if (n <= 7) {
        for (int i = 1; i <= n; ++i)
            items << i;
        return items;
    }
    constexpr int k = 6;
    const int c = a + 2 > k ? 1 : k;
    const int d = n - a - 2 > k ? n : n - k + 1;
    const int low = std::max(1, std::min(a - 3, d - 1));
    const int high = std::min(n, std::max(a + 3, c + 1));
    for (int i = 1; i <= n; ++i) {
        if (i == 1 || i == n || (low < i && i < high))
            items << i;
        else if (i == low || i == high)
            items << std::nullopt;
    }
    return items;
}

int clampPage(int requested, int totalPages)
{
    return std::clamp(requested, 1, std::max(1, totalPages));
}

} // namespace corvane::ui
