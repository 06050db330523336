#include "navigation/popup_navigation.h"

#include "navigation/app_router.h"
#include "navigation/popup_layer.h"

#include <QWidget>

namespace corvane {

PopupLayer *PopupLayer::of(QWidget *context)
{
    for (QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *layer = dynamic_cast<PopupLayer *>(w))
            return layer;
    }
    return nullptr;
}

namespace PopupNavigation {

QString showPopup(AppRouter &router, const PopupNotification &popup)
{
    // The navigator only reaches the layer once the application has placed it, which it does
    // before showing the first page; asking earlier is a mistake of the caller.
    if (router.rootStack().empty())
        throw PopupNavigationError("a popup was raised before the first page was shown");
    PopupLayer *layer = PopupLayer::of(router.rootNavigator());
    if (!layer)
        throw PopupNavigationError("the root navigator is not inside the popup layer");
    return layer->showPopup(popup);
}

} // namespace PopupNavigation

} // namespace corvane
