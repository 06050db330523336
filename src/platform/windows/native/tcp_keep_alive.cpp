/*
 * Switches on keep-alive probes for one socket with a single Winsock control call.
 */
#include "tcp_keep_alive.h"

#include "native_error.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <mstcpip.h>
#include <windows.h>

#include <string>

namespace corvane::platform::native {

void setTcpKeepAlive(std::uintptr_t socket, unsigned long idleMs, unsigned long intervalMs)
{
    tcp_keepalive settings{};
    settings.onoff = 1;
    settings.keepalivetime = idleMs;
    settings.keepaliveinterval = intervalMs;
    DWORD returned = 0;
    // No overlapped structure or completion routine is passed, so the call is synchronous and
    // `settings` can live on the stack.
    if (WSAIoctl(static_cast<SOCKET>(socket), SIO_KEEPALIVE_VALS, &settings, sizeof settings, nullptr, 0, &returned,
                 nullptr, nullptr) != 0)
        throw NativeError("TCP keep-alive refused by the socket (Winsock error " + std::to_string(WSAGetLastError()) +
                          ")");
}

} // namespace corvane::platform::native
