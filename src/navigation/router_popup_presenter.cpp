/*
 * Passes popups to the router, holding it alive during the call; once the router is gone they are
 * dropped.
 */
#include "navigation/router_popup_presenter.h"

#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"

namespace corvane {

void RouterPopupPresenter::showPopup(const PopupNotification &popup)
{
    if (const std::shared_ptr<AppRouter> router = m_router.lock())
        PopupNavigation::showPopup(*router, popup);
}

} // namespace corvane
