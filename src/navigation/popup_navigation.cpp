#include "navigation/popup_navigation.h"

#include "core/ui_requests/popup_layer.h"
#include "navigation/app_router.h"

#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcPopups, "corvane.popups")

namespace corvane {

namespace {
// The nearest layer at or above `context`, or null.
PopupLayer *layerOf(QWidget *context)
{
    for (QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *layer = dynamic_cast<PopupLayer *>(w))
            return layer;
    }
    return nullptr;
}
} // namespace

namespace PopupNavigation {

std::optional<QString> showPopup(AppRouter &router, const PopupNotification &popup)
{
    // The application places the navigator inside the layer before it shows the first page.
    PopupLayer *layer = layerOf(router.rootNavigator());
    if (!layer) {
        // Only the title: a message may carry a server's text, which has no place in the log.
        qCWarning(lcPopups).noquote() << "a popup was dropped, the window has no popup layer yet:" << popup.title;
        return std::nullopt;
    }
    return layer->showPopup(popup);
}

} // namespace PopupNavigation

} // namespace corvane
