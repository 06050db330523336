#pragma once

#include "core/ui_requests/popup_notification.h"

#include <QString>

#include <optional>

namespace corvane {

class AppRouter;

namespace PopupNavigation {
// Shows a popup over whatever page is open and answers its uuid: the one way anything raises a
// popup (the layers below the router reach it through their PopupPresenter). Until the application
// has put the popup layer around the navigator there is nowhere to show it: the popup is logged and
// dropped, and nothing comes back.
std::optional<QString> showPopup(AppRouter &router, const PopupNotification &popup);
} // namespace PopupNavigation

} // namespace corvane
