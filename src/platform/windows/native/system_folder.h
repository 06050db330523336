#pragma once

#include <string>

namespace corvane::platform::native {

// The Windows system folder ("C:\Windows\System32"), UTF-8, as the system reports it (never from an
// environment variable, which is the user's to change). Throws NativeError.
std::string systemFolder();

} // namespace corvane::platform::native
