#pragma once

#include <QList>

class QBoxLayout;
class QWidget;

namespace corvane::ui {

// Adds the widgets to a row or column with a 4-pixel gap between each pair of neighbours, none before
// the first or after the last.
void widgetJoin(QBoxLayout *layout, const QList<QWidget *> &widgets, int gap = 4);

} // namespace corvane::ui
