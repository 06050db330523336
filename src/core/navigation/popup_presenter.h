#pragma once

#include "core/navigation/popup_notification.h"

namespace corvane {

// The former name of the error popup record, kept for code that still builds one through it.
using PopupRequest = ErrorPopupNotification;

// For the layers below the router, which cannot reach PopupNavigation: the application registers
// one that forwards to it. Views and state containers use PopupNavigation::showPopup directly.
class PopupPresenter
{
public:
    virtual ~PopupPresenter() = default;
    virtual void showPopup(const PopupNotification &popup) = 0;
};

} // namespace corvane
