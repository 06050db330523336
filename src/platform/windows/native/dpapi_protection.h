#pragma once

#include <string>

namespace corvane::platform::native {

// DPAPI for the current user. `entropy` is the application's own extra input: a blob sealed with one
// entropy is refused with another, so another program of the same user cannot simply ask DPAPI to
// open our data. Bytes travel in std::string (any bytes, not text). No UI is ever shown. Failures
// throw NativeError; the text never includes the data.
std::string protectForCurrentUser(const std::string &plain, const std::string &entropy);
std::string unprotectForCurrentUser(const std::string &sealed, const std::string &entropy);

} // namespace corvane::platform::native
