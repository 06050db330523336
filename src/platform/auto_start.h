#pragma once

#include "platform/platform_error.h"

#include <QString>

#include <optional>

// Start at log-on for the current user.
//
// One registration per application name; writing it again replaces the previous one, so a program
// that moved since its last start is found at its new place. The functions are synchronous and
// cheap (one small file or one registry value) and may be called on the UI thread.
//
// Where it lives:
//   Linux   — an XDG autostart entry "<name>.desktop" in "$XDG_CONFIG_HOME/autostart" (or
//             "~/.config/autostart" when that variable is unset or not absolute).
//   Windows — a value named after the application under the current user's
//             "Software\Microsoft\Windows\CurrentVersion\Run" key, holding the executable path, quoted
//             when it contains spaces.
//
// `appName` is the user-visible application name. Characters that cannot appear in a file or value
// name are replaced by the implementation; the same name always maps to the same registration.
namespace corvane::platform {

// A registration that could not be written, read or removed. The text says what and where; it never
// holds anything secret.
class AutoStartError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// Registers `executablePath` (absolute, native or '/' separators) to start at log-on under `appName`,
// enabled. Throws AutoStartError.
void enableAutoStart(const QString &appName, const QString &executablePath);

// The executable path registered under `appName` (unquoted, as given to enableAutoStart), or nothing
// when there is no enabled registration. Throws AutoStartError only when an existing registration
// cannot be read.
std::optional<QString> autoStartExecutable(const QString &appName);

// Removes the registration; nothing happens when there is none. Throws AutoStartError.
void disableAutoStart(const QString &appName);

} // namespace corvane::platform
