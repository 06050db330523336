#pragma once

#include <QAccessible>

class QWidget;

namespace corvane::ui {

// Gives a custom-painted widget that is not clickable (a loader, an image) the role assistive
// technology announces; its accessible name stays what the widget sets.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// The one accessibility factory of the kit: controls on a GestureArea and widgets given a role
// above. Installed once, before the first widget is asked for.
void installKitAccessibility();

} // namespace corvane::ui
