/*
 * Turns a local time's UTC offset into the input for myDevices.
 */
#include "protocol/entities/devices.h"

namespace corvane::protocol {

MyDevicesInput MyDevicesInput::forLocalTime(const QDateTime &localNow)
{
    // offsetFromUtc gives seconds: UTC+3 is 10800, which becomes 10800000 ms.
    return MyDevicesInput{Milliseconds(static_cast<qint64>(localNow.offsetFromUtc()) * 1000)};
}

} // namespace corvane::protocol
