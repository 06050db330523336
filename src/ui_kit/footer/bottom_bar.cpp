/*
 * Sets two given widgets at the ends of a padded row and wraps that row in a shadow box with its
 * top edge marked. The widgets become children of the row when its layout takes them, so the
 * caller no longer owns them.
 */
#include "ui_kit/footer/bottom_bar.h"

#include "ui_kit/controls/app_shadow_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kPadH = 32;
constexpr int kPadV = 12;
} // namespace

BottomBar::BottomBar(QWidget *left, QWidget *right, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
    rowLayout->addWidget(left, 0, Qt::AlignVCenter);
    rowLayout->addStretch(1);
    rowLayout->addWidget(right, 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppShadowBox(row, Qt::TopEdge, this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace corvane::ui
