#pragma once

#include <QString>

#include <optional>

namespace corvane {

class AppException;

// One popup of the popup layer. Texts are final (already translated).
struct PopupRequest
{
    QString title;
    QString message;
    std::optional<QString> details;
    // Stays until the user closes it; otherwise it goes after a few seconds.
    bool persistent = false;

    bool operator==(const PopupRequest &) const = default;

    // The error popup of a failure: the exception's text (its message, else its key) translated,
    // with its details underneath.
    static PopupRequest fromException(const AppException &exception);
    static PopupRequest fromErrorText(const QString &text);
};

// Shows popups over whatever page is open. State containers below the UI reach the popup layer
// through this.
class PopupPresenter
{
public:
    virtual ~PopupPresenter() = default;
    virtual void showPopup(const PopupRequest &request) = 0;
};

} // namespace corvane
