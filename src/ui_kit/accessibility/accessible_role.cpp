/*
 * Stores a role as a dynamic property on a widget and lets a Qt accessibility factory build an
 * interface from it when one is requested.
 */
#include "ui_kit/accessibility/accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace corvane::ui {

namespace {
constexpr const char *kRoleProperty = "corvaneAccessibleRole";

class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A widget with the progress bar role is reported as busy at all times.
        if (role() == QAccessible::ProgressBar)
            s.busy = true;
        return s;
    }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    // A null result tells Qt that this factory does not serve the object, so others can.
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid())
        return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
    return nullptr;
}
} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installKitAccessibility();
    widget->setProperty(kRoleProperty, int(role));
}

void installKitAccessibility()
{
    // The static initialiser runs once, so repeated calls from setAccessibleRole register a single
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(&roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace corvane::ui
