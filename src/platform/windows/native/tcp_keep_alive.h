#pragma once

#include <cstdint>

namespace corvane::platform::native {

// SIO_KEEPALIVE_VALS on a connected socket (its SOCKET handle): keep-alive on, the first probe after
// `idleMs` without traffic, then one every `intervalMs`; Windows drops the connection after ten
// unanswered probes. Throws NativeError with the Winsock error when the socket refuses it.
void setTcpKeepAlive(std::uintptr_t socket, unsigned long idleMs, unsigned long intervalMs);

} // namespace corvane::platform::native
