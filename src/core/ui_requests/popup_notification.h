#pragma once

#include "core/localization/app_localization.h"

#include <QString>
#include <QtGlobal>

#include <exception>
#include <optional>

namespace corvane {

class AppException;

// What every popup of the stack has: how long it stays. Absent: the default of three seconds;
// positive infinity: until the user removes it.
struct Notification
{
    std::optional<double> lifetime;

    bool operator==(const Notification &) const = default;
    bool isInfinite() const;
};

namespace NotificationLifetime {
inline constexpr int defaultMs = 3000;
// The countdown of a finite lifetime in whole milliseconds.
int durationMs(std::optional<double> lifetimeSeconds);
double infinite();
} // namespace NotificationLifetime

// The kinds of popup the client shows; each answers its own colours.
enum class PopupKind { error };

// One popup as state containers raise it. Title and message are translation keys; a message that
// is not a key (a server's own text, a failure's description) is shown as it is.
struct PopupNotification : Notification
{
    QString title;
    QString message;
    QString icon;
    // Untranslated, shown under the message.
    std::optional<QString> details;
    std::optional<TranslationArgs> messageArgs;
    PopupKind kind = PopupKind::error;

    bool operator==(const PopupNotification &) const = default;

    // ARGB.
    quint32 backgroundColor() const;
    quint32 borderColor() const;

    QString translatedTitle() const;
    QString translatedMessage() const;
};

// The error popup, the only kind there is. It adds no fields: it is a PopupNotification built the
// error way, so it may be passed on as one.
struct ErrorPopupNotification : PopupNotification
{
    static inline const QString errorIcon = QStringLiteral("assets/visual/icons/error_icon.svg");
    // A failure's text comes from outside (a server's message, a library's description) and can be
    // of any size; a popup shows no more than this of it.
    static constexpr qsizetype maxMessageLength = 500;
    static constexpr qsizetype maxDetailsLength = 2000;

    // The exception's text (its message, else its key) with its details.
    static ErrorPopupNotification fromException(const AppException &exception);
    // A failure that is no AppException: its text as the message.
    static ErrorPopupNotification fromFailureText(const QString &text);
    // Any failure: an AppException as above, anything else by its text.
    static ErrorPopupNotification fromFailure(std::exception_ptr failure);
    // The insecure-connection alert; `dateTime` is already formatted for the user. It stays until
    // closed.
    static ErrorPopupNotification notSecureConnectionAt(const QString &dateTime);

private:
    static ErrorPopupNotification withMessage(QString message);
};

} // namespace corvane
