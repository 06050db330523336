#pragma once

#include "ui_kit/theme/app_text_styles.h"

#include <QSizeF>

namespace corvane::ui {

// The size of an empty single line laid out in a text style (no scaling, no width limit): the unit
// the filter field sizes its pill and clear button by.
namespace SizeSpan {
QSizeF getSize(const TextStyle &style);
}

qreal oneLineHeight(const TextStyle &style);

} // namespace corvane::ui
