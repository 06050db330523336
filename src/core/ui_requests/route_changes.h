#pragma once

#include <functional>

class QWidget;

namespace corvane {

// That the routed page is changing (a zone, a tab, a stack's page), for widgets that float over it
// and must go with it. The navigation layer's router provides it.
class RouteChanges
{
public:
    virtual ~RouteChanges() = default;
    // The window the routed pages are shown in.
    virtual QWidget *routedWindow() = 0;
    // Calls `listener` after every route change, for as long as the provider lives.
    virtual void onRouteChanged(std::function<void()> listener) = 0;
};

} // namespace corvane
