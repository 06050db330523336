#pragma once

#include "ui_kit/header/menu_item.h"

#include <QWidget>

namespace corvane::ui {

class GestureArea;

// One action of a menu: a 20-pixel icon box, then the title.
class MenuActionWidget : public QWidget
{
    Q_OBJECT

public:
    MenuActionWidget(MenuAction action, std::function<void()> afterTap, QWidget *parent = nullptr);

    GestureArea &gestureArea() const { return *m_area; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MenuAction m_action;
    GestureArea *m_area = nullptr;
};

class MenuDividerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MenuDividerWidget(MenuDivider divider, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MenuDivider m_divider;
};

// The white card of a menu: its entries in a column, 200 wide. Up and Down move between the
// actions.
class MenuWidget : public QWidget
{
    Q_OBJECT

public:
    MenuWidget(const QList<MenuItem> &items, std::function<void()> afterTap, QWidget *parent = nullptr);

    static constexpr int width = 200;
    static constexpr qreal radius = 8;
    QList<MenuActionWidget *> actions() const { return m_actions; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<MenuActionWidget *> m_actions;
};

} // namespace corvane::ui
