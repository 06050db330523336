#include "navigation/custom_route_builders.h"

#include "navigation/dialog_overlay.h"

namespace corvane {

DialogOverlay *CustomRouteBuilders::dialogRoute(QWidget *context, QWidget *child, const Route &page)
{
    // Inside the navigator, so the popup layer around it stays on top of dialogs too.
    return new DialogOverlay(page, child, context);
}

} // namespace corvane
