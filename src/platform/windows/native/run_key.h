#pragma once

#include <optional>
#include <string>

namespace corvane::platform::native {

// Start at log-on: one text value per application under HKEY_CURRENT_USER\<kRunKeyPath>. Names and paths
// are UTF-8 here and stored as UTF-16. Every failure throws NativeError.
inline constexpr const char *kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The command line Windows runs at log-on for an executable: quoted when the path has a space (an
// unquoted "C:\Program Files\..." would be run as "C:\Program"), as given otherwise.
std::string runCommandForExecutable(const std::string &executablePath);
// The executable of a stored command line: the quoted part when it starts with a quote, else the whole
// text. Arguments after a quoted path are dropped.
std::string executableFromRunCommand(const std::string &command);

// Writes (or replaces) the value `name`. Refuses an empty name (that would be the key's default value)
// and a path that is empty or contains a quote (it could not be quoted).
void writeRunValue(const std::string &name, const std::string &executablePath);
// The executable registered under `name`, unquoted; nothing when there is no such value (or key).
// A value that is not text is an error rather than "absent", so it is not silently overwritten.
std::optional<std::string> readRunValue(const std::string &name);
// The stored command line exactly as Windows will run it.
std::optional<std::string> readRunCommand(const std::string &name);
// Removes the value; nothing happens when it does not exist.
void deleteRunValue(const std::string &name);

} // namespace corvane::platform::native
