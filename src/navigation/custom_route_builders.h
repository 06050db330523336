#pragma once

class QWidget;

namespace corvane {

class DialogOverlay;
struct Route;

// How routes that are not plain pages are put on screen.
class CustomRouteBuilders
{
public:
    // A modal dialog route: `child` (the page's view) centred over `context` (the navigator), dimmed;
    // a press outside closes it without a result. The route settings are the page's. A page that is a
    // `DialogPage` ends the dialog itself, with its result or without one.
    static DialogOverlay *dialogRoute(QWidget *context, QWidget *child, const Route &page);
};

} // namespace corvane
