#pragma once

namespace corvane::protocol {

// The state of the streaming connection. The endpoint client itself reports the first three;
// waitingToRetry belongs to whoever supervises the connection and retries it.
enum class StreamingStatus { connected, connecting, disconnected, waitingToRetry };

} // namespace corvane::protocol
