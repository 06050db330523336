#pragma once

#include "ui_kit/side_bar/side_bar_configs.h"

#include <QWidget>

namespace corvane::ui {

class GestureArea;
class SideBarController;

// One entry of the side bar: a selection marker, the icon and the title, which fades out as the
// bar collapses. Hovering turns a resting entry's icon red and its title dark.
class SideBarListItem : public QWidget
{
    Q_OBJECT

public:
    SideBarListItem(SideBarItem item, int index, SideBarController *controller, QWidget *parent = nullptr);

    bool isSelected() const;
    bool isHovered() const { return m_hovered; }
    GestureArea &gestureArea() const { return *m_area; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void syncState();

    SideBarItem m_item;
    int m_index;
    SideBarController *m_controller;
    GestureArea *m_area = nullptr;
    bool m_hovered = false;
};

} // namespace corvane::ui
