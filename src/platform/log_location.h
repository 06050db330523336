#pragma once

#include <QString>

// Where the program's log files go: the user's own state folder, which survives restarts and is
// not roamed or backed up like documents.
//
//   Linux   — "$XDG_STATE_HOME/corvane" (or "~/.local/state/corvane" when that variable is unset or
//             not absolute).
//   Windows — "%LOCALAPPDATA%\Corvane\logs".
namespace corvane::platform {

// The folder, which may not exist yet. Never throws; empty when the platform names no place.
QString logFolder();

} // namespace corvane::platform
