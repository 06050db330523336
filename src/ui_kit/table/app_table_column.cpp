/*
 * Works in two passes: the first sums fixed widths and weights, the second hands out whole pixels.
 */
#include "ui_kit/table/app_table_column.h"

#include <algorithm>

namespace corvane::ui {

QList<int> appTableColumnWidths(const QList<AppTableColumn> &columns, int tableWidth)
{
    int fixed = 0;
    int weights = 0;
    for (const auto &column : columns) {
        if (column.fixedWidth)
            fixed += *column.fixedWidth;
        else
            weights += static_cast<int>(column.size);
    }
    // Fixed columns wider than the table leave zero here, so flexible columns collapse and the
    // total exceeds the table's width.
    const int free = std::max(0, tableWidth - fixed);
    QList<int> widths;
    int given = 0;
    qsizetype lastFlexible = -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const auto &column = columns.at(i);
        if (column.fixedWidth) {
            widths << *column.fixedWidth;
            continue;
        }
        const int width = weights > 0 ? free * static_cast<int>(column.size) / weights : 0;
        widths << width;
        given += width;
        lastFlexible = i;
    }
    // With 100 free and weights 1, 2 and 3, division gives 16, 33 and 50; the last becomes 51.
    if (lastFlexible >= 0)
        widths[lastFlexible] += free - given;
    return widths;
}

} // namespace corvane::ui
