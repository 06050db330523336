#pragma once

#include "ui_kit/theme/app_text_styles.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::ui {

// Relative width classes: columns without a fixed width share the free width by these weights.
enum class AppTableColumnSize { small = 1, medium = 2, large = 3 };

struct AppTableColumn
{
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
    AppTableColumnSize size = AppTableColumnSize::medium;
    // Logical pixels; overrides the size class.
    std::optional<int> fixedWidth;
};

struct AppTableHeader
{
    TextStyle textStyle;
    QColor textColor;
    QList<AppTableColumn> columns;
};

// The width of every column for the table's width (at least its minimum): fixed columns as given,
// the rest share what is left by their weights. Rounding leftovers go to the last flexible column.
QList<int> appTableColumnWidths(const QList<AppTableColumn> &columns, int tableWidth);

} // namespace corvane::ui
