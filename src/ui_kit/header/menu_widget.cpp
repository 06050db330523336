/*
 * Draws the menu card and its entries, and handles taps and arrow keys on them. The card makes one
 * widget for each item and keeps the action widgets in a separate list, so keyboard movement steps
 * over the dividers. Each action widget leaves pointer and key feedback to its GestureArea and
 * reads opacity and decoration back from it when painting. A tap first runs the callback shared by
 * the whole menu, then the action's own.
 */
#include "ui_kit/header/menu_widget.h"

#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace corvane::ui {

namespace {
constexpr int kIconBox = 20;
constexpr int kGap = 12;
constexpr int kPadding = 12;
} // namespace

MenuActionWidget::MenuActionWidget(MenuAction action, std::function<void()> afterTap, QWidget *parent)
    : QWidget(parent)
    , m_action(std::move(action))
{
    setFont(AppTextStyles::manrope14Regular().font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The tap callback is set even for an action without onTap, so such an entry still reacts and
    // still runs afterTap. The action's callback is copied to a local first, because afterTap may
    // take the menu down and nothing of this widget should be needed after it.
    auto tap = [this, afterTap = std::move(afterTap)] {
        // The menu closes first; the action may then change the page under it.
        auto onTap = m_action.onTap;
        if (afterTap)
            afterTap();
        if (onTap)
            onTap();
    };
    m_area = new GestureArea(this, HoverConfiguration::color(withOpacity(colors().hoverGrey, 0.4)),
                             TapConfiguration{0.7, std::move(tap)});
    m_area->setAccessibleRole(QAccessible::MenuItem);
    setAccessibleName(m_action.title);
}

QSize MenuActionWidget::sizeHint() const
{
    // The taller of icon box and text line sets the height: a 17-pixel font gives 20 + 2 * 12 =
    // 44.
    const int h = std::max(kIconBox, fontMetrics().height());
    return QSize(MenuWidget::width, h + 2 * kPadding);
}

void MenuActionWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, rect());
    const QRectF content = QRectF(rect()).adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QRectF iconBox(content.left(), content.center().y() - kIconBox / 2.0, kIconBox, kIconBox);
    if (!m_action.icon.isNull())
        m_action.icon.paint(p, iconBox, colors().darkText);
    p.setPen(colors().darkText);
    p.setFont(font());
    // The text starts at the same place whether or not there is an icon, which keeps titles
    // aligned. At 200 wide the content spans 12 to 188 and the icon box ends at 32, so the title
    // gets 44 to 188, or 144 pixels, before it is elided.
    const QRectF text(iconBox.right() + kGap, content.top(), content.right() - iconBox.right() - kGap,
                      content.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(m_action.title, Qt::ElideRight, int(text.width())));
    // The focus ring is drawn at full strength, not dimmed along with a pressed entry.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), 4);
}

MenuDividerWidget::MenuDividerWidget(MenuDivider divider, QWidget *parent)
    : QWidget(parent)
    , m_divider(divider)
{
    // Widget heights are whole pixels, so a thickness of 1.2 needs 2; rounding down would cut the
    // line.
    setFixedHeight(int(std::ceil(m_divider.thickness)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MenuDividerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRectF(m_divider.indent, 0, width() - m_divider.indent - m_divider.endIndent, m_divider.thickness),
               colors().dividerGrey);
}

MenuWidget::MenuWidget(const QList<MenuItem> &items, std::function<void()> afterTap, QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    for (const MenuItem &item : items) {
        if (const auto *action = std::get_if<MenuAction>(&item)) {
            auto *w = new MenuActionWidget(*action, afterTap, this);
            m_actions.append(w);
            column->addWidget(w);
        } else if (const auto *divider = std::get_if<MenuDivider>(&item)) {
            column->addWidget(new MenuDividerWidget(*divider, this));
        }
    }
    // Gives the card its final size now, before it is placed anywhere.
    adjustSize();
}

void MenuWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colors().white);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

void MenuWidget::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && !m_actions.isEmpty()) {
        // Gives -1 when no action has the focus yet; either arrow key then starts at the first
        // action.
        const int current = int(m_actions.indexOf(qobject_cast<MenuActionWidget *>(focusWidget())));
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // Adding the size keeps the left side of % from going negative. With three actions, Up
        // from 0 gives (0 - 1 + 3) % 3 = 2 and Down from 2 gives 6 % 3 = 0, so movement wraps at
        // both ends.
        const int next = current < 0 ? 0 : int((current + step + m_actions.size()) % m_actions.size());
        // The Tab reason marks this as focus moved by keyboard, the kind that gets a focus ring.
        m_actions[next]->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvane::ui
