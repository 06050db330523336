/*
 * Sets four socket options in turn to turn on keep-alive and its timings for one descriptor.
 */
#include "platform/tcp_keep_alive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace corvane::platform {

bool enableTcpKeepAlive(qintptr descriptor, std::chrono::seconds idle, std::chrono::seconds interval, int probes)
{
    if (descriptor < 0)
        return false;
    const int fd = int(descriptor);
    const int on = 1;
    const int idleSeconds = int(idle.count());
    const int intervalSeconds = int(interval.count());
    // The chain stops at the first refused option, and those already set stay set. With idle 60,
    // interval 10 and probes 3, a silent peer is dropped after about 60 + 3 * 10 = 90 seconds.
    return ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0 &&
           ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds) == 0 &&
           ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds) == 0 &&
           ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes) == 0;
}

} // namespace corvane::platform
