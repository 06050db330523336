#pragma once

namespace corvane::domain {

// The state of the streaming connection as the screens see it.
enum class ServerConnectionStatus { connected, connecting, disconnected, waitingToRetry };

} // namespace corvane::domain
