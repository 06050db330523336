/*
 * Stacks a bold title, an optional line of details and an optional outlet in one column.
 */
#include "features/stand_in/stand_in_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

StandInPage::StandInPage(const QString &title, const QString &details, QWidget *outlet, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    if (!details.isEmpty())
        layout->addWidget(new QLabel(details, this));
    // The outlet takes all spare height and becomes a child of this page; without one, the stretch
    // keeps the labels at the top.
    if (outlet)
        layout->addWidget(outlet, 1);
    else
        layout->addStretch(1);
}

} // namespace corvane
