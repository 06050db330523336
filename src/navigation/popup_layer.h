#pragma once

#include "core/ui_requests/popup_notification.h"

#include <QString>

class QWidget;

namespace corvane {

// The popup layer as the router sees it: the application puts a widget implementing this around
// every routed page, so it is an ancestor of the root navigator. The layer lives in the UI kit,
// which sits above the router.
class PopupLayer
{
public:
    virtual ~PopupLayer() = default;
    // Shows the popup on top of the stack and answers its uuid.
    virtual QString showPopup(const PopupNotification &popup) = 0;

    // The nearest layer at or above `context`, or null.
    static PopupLayer *of(QWidget *context);
};

} // namespace corvane
