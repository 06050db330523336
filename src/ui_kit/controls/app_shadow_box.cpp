/*
 * Wraps a child in a white surface with a shadow around it. The layout's margins reserve the
 * shadow's room, and paintEvent takes those same margins off its rectangle to find the surface, so
 * the two stay in step.
 */
#include "ui_kit/controls/app_shadow_box.h"

#include "ui_kit/theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::ui {

BoxShadow AppShadowBox::shadow()
{
    return BoxShadow{colors().faintShadow, 4, 4, {}};
}

AppShadowBox::AppShadowBox(QWidget *child, Qt::Edges shadowEdges, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    const int e = int(std::ceil(shadow().extent()));
    auto *layout = new QVBoxLayout(this);
    // An edge left out gets no margin, so the shadow on that side falls outside the widget and is
    // clipped.
    layout->setContentsMargins(shadowEdges & Qt::LeftEdge ? e : 0, shadowEdges & Qt::TopEdge ? e : 0,
                               shadowEdges & Qt::RightEdge ? e : 0, shadowEdges & Qt::BottomEdge ? e : 0);
    layout->setSpacing(0);
    child->setParent(this);
    layout->addWidget(child);
}

void AppShadowBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect surface = rect().marginsRemoved(layout()->contentsMargins());
    paintBoxShadow(p, surface, 0, shadow());
    p.fillRect(surface, colors().white);
}

} // namespace corvane::ui
