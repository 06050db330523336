#pragma once

#include "ui_kit/theme/box_shadow.h"

#include <QWidget>

namespace corvane::ui {

// A white surface with one soft shadow around it. The shadow is drawn in a margin the box keeps on
// the edges that face other content (a header needs it only below, a side bar only on its right).
class AppShadowBox : public QWidget
{
    Q_OBJECT

public:
    explicit AppShadowBox(QWidget *child,
                          Qt::Edges shadowEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge,
                          QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    static BoxShadow shadow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
};

} // namespace corvane::ui
