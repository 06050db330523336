#pragma once

#include <optional>
#include <string>

namespace corvane::platform::native {

// The machine-wide application data folder (FOLDERID_ProgramData), UTF-8; nothing when Windows does
// not answer. The known folder, not %ProgramData%: the variable is the user's to change.
std::optional<std::string> programDataFolder();

// Empty when `folder` (UTF-8) is owned by the administrators' group or the system; otherwise why not,
// in words. Any user may create a folder in ProgramData, and such a folder belongs to that user.
std::string whyNotAdministratorOwned(const std::string &folder);

} // namespace corvane::platform::native
