#include "navigation/navigation_di.h"

#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "core/ui_requests/function_view_context.h"
#include "navigation/router_popup_presenter.h"

namespace corvane {

namespace {
// Lets the layers below the router change zones.
class RouterAuthZoneNavigator : public AuthZoneNavigator
{
public:
    explicit RouterAuthZoneNavigator(std::shared_ptr<AppRouter> router)
        : m_router(std::move(router))
    {
    }
    void goToAuthZone() override { AuthNavigation::goToAuthZone(*m_router); }
    void goToNonAuthZone() override { AuthNavigation::goToNonAuthZone(*m_router); }

private:
    std::shared_ptr<AppRouter> m_router;
};
} // namespace

void NavigationDI::setup(Registry &registry, const PageTable &pages)
{
    auto router = std::make_shared<AppRouter>(pages);
    registry.registerInstance<AppRouter>(router);
    registry.registerInstance<AuthZoneNavigator>(std::make_shared<RouterAuthZoneNavigator>(router));
    // Popups asked for once the router is gone are dropped.
    registry.registerInstance<PopupPresenter>(std::make_shared<RouterPopupPresenter>(router));
    // A view exists once the root stack shows a page.
    registry.registerInstance<ViewContext>(
        std::make_shared<FunctionViewContext>([weak = std::weak_ptr<AppRouter>(router)] {
            const auto r = weak.lock();
            return r && r->currentPage() != nullptr;
        }));
}

} // namespace corvane
