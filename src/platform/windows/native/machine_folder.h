#pragma once

#include <optional>
#include <string>

namespace corvane::platform::native {

// The machine-wide application data folder (FOLDERID_ProgramData), UTF-8; nothing when Windows does
// not answer. The known folder, not %ProgramData%: the variable is the user's to change.
std::optional<std::string> programDataFolder();

} // namespace corvane::platform::native
