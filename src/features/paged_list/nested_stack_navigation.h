#pragma once

#include "ui_kit/page/app_page_scaffold.h"

namespace corvane {

class AppRouter;

// The back bar of a page inside a tab's nested stack: back while the stack holds more than its root.
ui::PageNavigation nestedStackNavigation(AppRouter *router, const QString &wrapperRouteName);

} // namespace corvane
