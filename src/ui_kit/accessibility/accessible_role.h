#pragma once

#include <QAccessible>

class QWidget;

namespace corvane::ui {

// Gives a custom-painted widget that is not clickable (a loader, an image) the role assistive
// technology announces; its accessible name stays what the widget sets.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// The accessibility factory of the widgets given a role above (controls on a GestureArea have their
// own, which the area installs). Installed once, before the first widget is asked for.
void installKitAccessibility();

} // namespace corvane::ui
