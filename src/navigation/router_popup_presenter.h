#pragma once

#include "core/ui_requests/popup_presenter.h"

#include <memory>

namespace corvane {

class AppRouter;

// The popup presenter of the layers below the router: PopupNavigation over the router, for as
// long as the router lives.
class RouterPopupPresenter : public PopupPresenter
{
public:
    explicit RouterPopupPresenter(std::weak_ptr<AppRouter> router)
        : m_router(std::move(router))
    {
    }
    void showPopup(const PopupNotification &popup) override;

private:
    std::weak_ptr<AppRouter> m_router;
};

} // namespace corvane
