#pragma once

#include <string>
#include <vector>

namespace corvane::platform::native {

// Starts `executable` (UTF-8, absolute) with `arguments`, each quoted for the command line as the C
// runtime parses it, without waiting for it and without a console window. Throws NativeError.
void startDetached(const std::string &executable, const std::vector<std::string> &arguments);

// The command line startDetached builds: the executable and every argument, quoted where needed.
std::string commandLineOf(const std::string &executable, const std::vector<std::string> &arguments);

} // namespace corvane::platform::native
