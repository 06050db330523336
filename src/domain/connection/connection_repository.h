#pragma once

#include "core/streams/value_stream.h"
#include "domain/connection/device_connection_data_event.h"

namespace corvane::domain {

class ConnectionRepository
{
public:
    virtual ~ConnectionRepository() = default;

    // A new stream on every call; listening to it is what opens the streaming connection.
    virtual ValueStream<DeviceConnectionDataEvent> observeConnectionData() = 0;
};

} // namespace corvane::domain
