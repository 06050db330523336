#pragma once

#include <QString>

// Where the single-instance lock and its socket live: a folder no other user can enter, so no one
// else can take the lock first or answer in the program's place.
//
//   Linux   — "$XDG_RUNTIME_DIR" when it is the user's own with mode 0700; otherwise
//             "<state folder>/corvane/instance" (see log_location.h), created with mode 0700.
//             A shared folder such as /tmp is never used.
//   Windows — "%LOCALAPPDATA%\Corvane\instance", inside the user's own profile.
namespace corvane::platform {

// The folder, created when missing. Throws PlatformError when no private folder can be had (the
// text says which folder and why).
QString instanceFolder();

} // namespace corvane::platform
