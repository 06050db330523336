#include "navigation/custom_route_builders.h"

#include "navigation/dialog_overlay.h"

namespace corvane {

DialogOverlay *CustomRouteBuilders::dialogRoute(QWidget *context, QWidget *child, const Route &page)
{
    return new DialogOverlay(page, child, context->window());
}

} // namespace corvane
