#pragma once

#include "ui_kit/side_bar/side_bar_configs.h"

#include <QWidget>

namespace corvane::ui {

class SideBarController;
class SideBarListItem;

// The white column of entries at the left of the signed-in window; its width follows the
// controller.
class AppSideBar : public QWidget
{
    Q_OBJECT

public:
    AppSideBar(const QList<SideBarItem> &items, SideBarController *controller, QWidget *parent = nullptr);

    QList<SideBarListItem *> items() const { return m_items; }

private:
    QList<SideBarListItem *> m_items;
};

// The bar's shadow on the content beside it; it never takes a click.
class SideBarShadow : public QWidget
{
    Q_OBJECT

public:
    explicit SideBarShadow(QWidget *parent = nullptr);
    static int extent();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace corvane::ui
