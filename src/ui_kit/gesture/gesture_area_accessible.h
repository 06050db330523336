#pragma once

#include <QAccessibleWidget>
#include <QPointer>

namespace corvane::ui {

class GestureArea;

// How assistive technology sees a control built on a GestureArea: the role the control chose, its
// visible text as name, disabled/focused/checked as states and "press" as the action.
class GestureAreaAccessible : public QAccessibleWidget
{
public:
    GestureAreaAccessible(QWidget *widget, GestureArea *area);

    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPointer<GestureArea> m_area;
};

// The accessibility factory of every control on a GestureArea; the area installs it (once) when it
// is made.
void installGestureAreaAccessibility();

} // namespace corvane::ui
