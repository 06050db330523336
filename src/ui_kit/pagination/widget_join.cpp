/*
 * Lays the widgets out in list order, with the spacing added before each one but the first, so an
 * empty list adds nothing.
 */
#include "ui_kit/pagination/widget_join.h"

#include <QBoxLayout>

namespace corvane::ui {

void widgetJoin(QBoxLayout *layout, const QList<QWidget *> &widgets, int gap)
{
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        if (i > 0)
            layout->addSpacing(gap);
        layout->addWidget(widgets.at(i));
    }
}

} // namespace corvane::ui
