#pragma once

#include <chrono>

namespace corvane {

// The supervisor's clock: a tick every second and a retry five ticks after a drop. Fixed in the
// product; tests and the soak run shorten the tick (and may shorten the retry).
struct StreamingRetryTiming
{
    std::chrono::milliseconds tick{1000};
    int retryPeriodTicks = 5;

    bool operator==(const StreamingRetryTiming &) const = default;
};

} // namespace corvane
