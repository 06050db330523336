/*
 * Lets assistive technology read and operate widgets that carry a GestureArea. The factory returns
 * nothing for other objects, so Qt goes on to look elsewhere for their interface. Role, states and
 * actions are not copied but asked of the area at each call; once the area is gone, role and state
 * fall back to the plain widget's answers and no action is offered.
 */
#include "ui_kit/gesture/gesture_area_accessible.h"

#include "ui_kit/gesture/gesture_area.h"

#include <QWidget>

namespace corvane::ui {

GestureAreaAccessible::GestureAreaAccessible(QWidget *widget, GestureArea *area)
    : QAccessibleWidget(widget, area->accessibleRole())
    , m_area(area)
{
}

QAccessibleInterface *GestureAreaAccessible::create(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (GestureArea *area = GestureArea::of(object))
        return new GestureAreaAccessible(static_cast<QWidget *>(object), area);
    return nullptr;
}

QAccessible::Role GestureAreaAccessible::role() const
{
    return m_area ? m_area->accessibleRole() : QAccessibleWidget::role();
}

QAccessible::State GestureAreaAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (!m_area)
        return s;
    s.disabled = m_area->isDisabled();
    s.focusable = m_area->isInteractive();
    // A control that is not interactive is not reported as focused, even if its widget holds the
    // focus.
    s.focused = s.focusable && widget()->hasFocus();
    s.pressed = m_area->isPressed();
    s.hotTracked = m_area->isHovered();
    if (m_area->isCheckable()) {
        s.checkable = true;
        s.checked = m_area->isChecked();
    }
    return s;
}

QString GestureAreaAccessible::text(QAccessible::Text t) const
{
    QString value = QAccessibleWidget::text(t);
    // Gives a control without a name of its own, such as a lone icon, its tooltip as name.
    if (t == QAccessible::Name && value.isEmpty())
        value = widget()->toolTip();
    return value;
}

QStringList GestureAreaAccessible::actionNames() const
{
    if (!m_area || !m_area->isInteractive())
        return {};
    if (m_area->isCheckable())
        return {toggleAction(), pressAction()};
    return {pressAction()};
}

void GestureAreaAccessible::doAction(const QString &actionName)
{
    // Both names run the same activation; a name other than these two does nothing.
    if (m_area && (actionName == pressAction() || actionName == toggleAction()))
        m_area->activate();
}

void installGestureAreaAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&GestureAreaAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace corvane::ui
