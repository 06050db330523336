/*
 * Logs a failed load and then, given a router, raises its error popup. Logging comes first, so the
 * failure is recorded in both cases.
 */
#include "features/paged_list/load_failure_popup.h"

#include "core/errors/error_text.h"
#include "core/ui_requests/popup_notification.h"
#include "navigation/app_router.h"
#include "navigation/popup_navigation.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLoadFailure, "corvane.lists")

namespace corvane {

void showLoadFailurePopup(AppRouter *router, std::exception_ptr failure)
{
    qCWarning(lcLoadFailure).noquote() << "load failed:" << describeException(failure);
    if (router)
        PopupNavigation::showPopup(*router, ErrorPopupNotification::fromFailure(failure));
}

} // namespace corvane
