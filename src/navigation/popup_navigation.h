#pragma once

#include "core/navigation/popup_notification.h"

#include <QString>

#include <stdexcept>

namespace corvane {

class AppRouter;

// Raising a popup when there is nowhere to show it (before the first page, or a navigator that is
// not inside the popup layer).
class PopupNavigationError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

namespace PopupNavigation {
// Shows a popup over whatever page is open and answers its uuid. The one way state containers
// raise popups. Throws PopupNavigationError before the first page is shown.
QString showPopup(AppRouter &router, const PopupNotification &popup);
} // namespace PopupNavigation

} // namespace corvane
