/*
 * Builds the side bar as a scrollable column of entries and paints the shadow it casts. Each entry
 * gets its list position as index and the shared controller, through which selection and expansion
 * reach it; the bar itself keeps only the list of entries. The shadow is a separate strip whose
 * width is derived from the same AppShadowBox shadow it paints.
 */
#include "ui_kit/side_bar/app_side_bar.h"

#include "ui_kit/controls/app_shadow_box.h"
#include "ui_kit/side_bar/side_bar_controller.h"
#include "ui_kit/side_bar/side_bar_list_item.h"
#include "ui_kit/theme/app_colors.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::ui {

namespace {
constexpr int kBottomGap = 10;
} // namespace

AppSideBar::AppSideBar(const QList<SideBarItem> &items, SideBarController *controller, QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors().white);
    setPalette(p);

    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new SideBarListItem(items[i], i, controller, list);
        m_items.append(item);
        column->addWidget(item);
    }
    // Takes the spare height, so the entries stay packed at the top.
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    // A container: the keyboard goes to the entries, not to an unnamed stop around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns background filling on for the widget it receives. With
    // viewport and list unfilled, the bar's white shows through.
    list->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kBottomGap);
    layout->addWidget(scroll);
}

SideBarShadow::SideBarShadow(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(extent());
}

int SideBarShadow::extent()
{
    return int(std::ceil(AppShadowBox::shadow().extent()));
}

void SideBarShadow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The shadow of a box that ends at this strip's left edge.
    const QRectF box(-width() * 4.0, -extent(), width() * 4.0, height() + 2.0 * extent());
    // The box reaches past the strip above and below, so its corners do not show. For an extent of
    // 20 it spans x from -80 to 0 and y from -20 to height + 20.
    paintBoxShadow(p, box, 0, AppShadowBox::shadow());
}

} // namespace corvane::ui
