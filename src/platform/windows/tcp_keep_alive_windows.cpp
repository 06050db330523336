/*
 * Switches on keep-alive for one socket and reports failure as false, not as an exception.
 */
#include "platform/tcp_keep_alive.h"

#include "platform/windows/native/native_error.h"
#include "platform/windows/native/tcp_keep_alive.h"

#include <cstdint>

namespace corvane::platform {

bool enableTcpKeepAlive(qintptr descriptor, std::chrono::seconds idle, std::chrono::seconds interval, int)
{
    // A negative descriptor would become a huge unsigned value in the cast below.
    if (descriptor < 0)
        return false;
    try {
        // The native call takes milliseconds: 30 s becomes 30000.
        native::setTcpKeepAlive(static_cast<std::uintptr_t>(descriptor),
                                static_cast<unsigned long>(idle.count() * 1000),
                                static_cast<unsigned long>(interval.count() * 1000));
        return true;
    } catch (const native::NativeError &) {
        return false;
    }
}

} // namespace corvane::platform
