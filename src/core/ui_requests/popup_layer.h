#pragma once

#include "core/ui_requests/popup_notification.h"

#include <QString>

namespace corvane {

// Where popups go: the application puts a widget implementing this (the UI kit's popup layer)
// around every routed page, so it is an ancestor of the root navigator, where the navigation
// layer looks for it.
class PopupLayer
{
public:
    virtual ~PopupLayer() = default;
    // Shows the popup on top of the stack and answers its uuid.
    virtual QString showPopup(const PopupNotification &popup) = 0;
};

} // namespace corvane
