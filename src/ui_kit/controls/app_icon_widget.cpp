/*
 * Paints one icon in a fixed square, optionally tinted and turned about its centre. The setters
 * store the new look and request a repaint, and paintEvent draws from that stored state. Mouse
 * events pass through the widget, so an icon placed on a clickable parent does not block it.
 */
#include "ui_kit/controls/app_icon_widget.h"

#include "ui_kit/accessibility/accessible_role.h"

#include <QPainter>

namespace corvane::ui {

AppIconWidget::AppIconWidget(AppIcon icon, int size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_size(size)
    , m_color(std::move(color))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIconWidget::setIcon(AppIcon icon)
{
    m_icon = std::move(icon);
    update();
}

void AppIconWidget::setColor(std::optional<QColor> color)
{
    if (color == m_color)
        return;
    m_color = std::move(color);
    update();
}

void AppIconWidget::setIconSize(int size)
{
    m_size = size;
    setFixedSize(size, size);
    update();
}

void AppIconWidget::setRotation(qreal turns)
{
    if (qFuzzyCompare(turns, m_turns))
        return;
    m_turns = turns;
    update();
}

void AppIconWidget::setDescription(const QString &description)
{
    setAccessibleName(description);
    setAccessibleRole(this, QAccessible::Graphic);
}

QSize AppIconWidget::sizeHint() const
{
    return QSize(m_size, m_size);
}

void AppIconWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, m_size, m_size);
    if (m_turns != 0) {
        // The painter rotates about its origin, so the origin moves to the box's centre and back
        // again afterwards. A value of 0.25 turns the icon 90 degrees clockwise.
        p.translate(box.center());
        p.rotate(m_turns * 360.0);
        p.translate(-box.center());
    }
    m_icon.paint(p, box, m_color);
}

} // namespace corvane::ui
