#include "navigation/custom_route_builders.h"

#include "core/ui_requests/dialog_page.h"
#include "navigation/dialog_overlay.h"

#include <QPointer>

namespace corvane {

DialogOverlay *CustomRouteBuilders::dialogRoute(QWidget *context, QWidget *child, const Route &page)
{
    // Inside the navigator, so the popup layer around it stays on top of dialogs too.
    auto *overlay = new DialogOverlay(page, child, context);
    if (auto *dialogPage = dynamic_cast<DialogPage *>(child)) {
        dialogPage->setDialogEnding([overlay = QPointer<DialogOverlay>(overlay)](std::optional<QVariant> result) {
            if (!overlay)
                return;
            if (result)
                overlay->finish(true, *result);
            else
                overlay->dismiss();
        });
    }
    return overlay;
}

} // namespace corvane
