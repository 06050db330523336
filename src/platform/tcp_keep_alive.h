#pragma once

#include <QtGlobal>

#include <chrono>

namespace corvane::platform {

// Turns on TCP keep-alive probes for a connected socket: after `idle` without traffic a probe goes
// out every `interval`, and after `probes` unanswered ones the system drops the connection. A peer
// behind a network that silently swallows packets is then noticed without a single byte of the
// application's own. Windows fixes the number of probes itself (ten); `probes` is used where the
// system allows it. Answers false when the system refuses an option.
bool enableTcpKeepAlive(qintptr descriptor, std::chrono::seconds idle, std::chrono::seconds interval, int probes);

} // namespace corvane::platform
