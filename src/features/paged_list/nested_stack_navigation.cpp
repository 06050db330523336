/*
 * Builds the back bar's two callbacks around a guarded router pointer: once the router is
 * destroyed, the first answers false and the second does nothing.
 */
#include "features/paged_list/nested_stack_navigation.h"

#include "navigation/app_router.h"

#include <QPointer>

namespace corvane {

ui::PageNavigation nestedStackNavigation(AppRouter *router, const QString &wrapperRouteName)
{
    QPointer<AppRouter> guarded(router);
    return ui::PageNavigation{
        [guarded, wrapperRouteName] { return guarded && guarded->nestedStack(wrapperRouteName).size() > 1; },
        [guarded] {
            if (guarded)
                guarded->pop();
        }};
}

} // namespace corvane
