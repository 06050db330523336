/*
 * Builds the error popups and works out how long they stay, their colours and their shown text.
 * The public factories all end in withMessage, which sets the common fields and caps the message;
 * each then adds or replaces what is its own. Translation waits until the text is asked for, so a
 * popup carries keys and arguments rather than finished text.
 */
#include "core/ui_requests/popup_notification.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_text.h"
#include "core/utils/text_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

bool Notification::isInfinite() const
{
    return lifetime && std::isinf(*lifetime);
}

namespace NotificationLifetime {

// Absent and NaN lifetimes get the default; NaN has to leave here because clamping would let it
// through to the int conversion. So 2.5 gives 2500, -1 gives 0, and positive infinity gives the
// largest int, which isInfinite tells apart from a real countdown.
int durationMs(std::optional<double> lifetimeSeconds)
{
    if (!lifetimeSeconds || std::isnan(*lifetimeSeconds))
        return defaultMs;
    const double ms = std::round(*lifetimeSeconds * 1000.0);
    // A negative or absurd lifetime must not wrap around into a long one.
    return int(std::clamp(ms, 0.0, double(std::numeric_limits<int>::max())));
}

double infinite()
{
    return std::numeric_limits<double>::infinity();
}

} // namespace NotificationLifetime

quint32 PopupNotification::backgroundColor() const
{
    switch (kind) {
    case PopupKind::error:
        return 0xFFFFEDEDu;
    }
    return 0xFFFFEDEDu;
}

quint32 PopupNotification::borderColor() const
{
    switch (kind) {
    case PopupKind::error:
        return 0xFFF4C7C7u;
    }
    return 0xFFF4C7C7u;
}

QString PopupNotification::translatedTitle() const
{
    return AppLocalization::translate(title);
}

// Arguments are filled in only when the message is a known key; plain text ignores them.
QString PopupNotification::translatedMessage() const
{
    // A server's or a failure's own text is not a key and must not be reported as a missing one.
    if (!AppLocalization::contains(message))
        return message;
    return AppLocalization::translate(message, messageArgs.value_or(TranslationArgs{}));
}

ErrorPopupNotification ErrorPopupNotification::withMessage(QString message)
{
    ErrorPopupNotification popup;
    popup.title = QStringLiteral("popupNotification.title.error");
    popup.message = TextUtils::capped(message, maxMessageLength);
    popup.icon = errorIcon;
    popup.kind = PopupKind::error;
    return popup;
}

ErrorPopupNotification ErrorPopupNotification::fromException(const AppException &exception)
{
    ErrorPopupNotification popup = withMessage(exception.toString());
    if (const std::optional<QString> details = exception.details())
        popup.details = TextUtils::capped(*details, maxDetailsLength);
    return popup;
}

ErrorPopupNotification ErrorPopupNotification::fromFailureText(const QString &text)
{
    return withMessage(text);
}

// Rethrowing is the way to learn the type behind the pointer. A null pointer must skip it, since
// rethrowing null is undefined, and goes straight to the description below.
ErrorPopupNotification ErrorPopupNotification::fromFailure(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const AppException &e) {
        return fromException(e);
    } catch (...) {
    }
    return fromFailureText(describeException(failure));
}

ErrorPopupNotification ErrorPopupNotification::notSecureConnectionAt(const QString &dateTime)
{
    ErrorPopupNotification popup = withMessage(QStringLiteral("notifications.notSecureConnectionAt.message"));
    // Replaces the general error title that withMessage has just set.
    popup.title = QStringLiteral("notifications.notSecureConnectionAt.title");
    popup.messageArgs = TranslationArgs{{QStringLiteral("dateTime"), dateTime}};
    popup.lifetime = NotificationLifetime::infinite();
    return popup;
}

} // namespace corvane
