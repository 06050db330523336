#pragma once

#include "protocol/streaming_status.h"

namespace corvane {

// What a streaming connection handler reports to its owner.
struct StreamingConnectionHandlerState
{
    protocol::StreamingStatus status = protocol::StreamingStatus::disconnected;

    bool operator==(const StreamingConnectionHandlerState &) const = default;
};

} // namespace corvane
