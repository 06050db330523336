/*
 * Builds error popups from an exception or from plain text. Both use the same translated title and
 * look the message up as a localization key first, falling back to the text itself.
 */
#include "core/navigation/popup_presenter.h"

#include "core/errors/app_exception.h"
#include "core/localization/app_localization.h"

namespace corvane {

PopupRequest PopupRequest::fromException(const AppException &exception)
{
    PopupRequest request;
    request.title = AppLocalization::translate(QStringLiteral("popupNotification.title.error"));
    // A server's own message is shown as it is; a key is translated.
    const QString text = exception.toString();
    request.message = AppLocalization::contains(text) ? AppLocalization::translate(text) : text;
    request.details = exception.details();
    return request;
}

PopupRequest PopupRequest::fromErrorText(const QString &text)
{
    // The details stay at their default, as bare text brings none.
    PopupRequest request;
    request.title = AppLocalization::translate(QStringLiteral("popupNotification.title.error"));
    request.message = AppLocalization::contains(text) ? AppLocalization::translate(text) : text;
    return request;
}

} // namespace corvane
