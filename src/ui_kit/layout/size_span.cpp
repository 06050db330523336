/*
 * Measures an empty line by its font height alone, leaving the width at zero.
 */
#include "ui_kit/layout/size_span.h"

#include <QFontMetricsF>

namespace corvane::ui {

QSizeF SizeSpan::getSize(const TextStyle &style)
{
    const QFontMetricsF fm(style.font());
    return QSizeF(0, fm.height());
}

qreal oneLineHeight(const TextStyle &style)
{
    return SizeSpan::getSize(style).height();
}

} // namespace corvane::ui
