#pragma once

#include "core/ui_requests/popup_notification.h"

namespace corvane {

// For the layers below the router, which cannot reach PopupNavigation: the navigation layer
// registers the one implementation, which forwards to it.
class PopupPresenter
{
public:
    virtual ~PopupPresenter() = default;
    virtual void showPopup(const PopupNotification &popup) = 0;
};

} // namespace corvane
