#pragma once

#include "core/connectivity/connectivity_kind.h"
#include "domain/connection/connection_data.h"
#include "domain/connection/server_connection_status.h"

#include <optional>

namespace corvane::domain {

// One view of the live connection: the network, the streaming connection and what the server
// last said about this computer.
struct DeviceConnectionData
{
    ConnectivityKind connectivity = ConnectivityKind::none;
    ServerConnectionStatus serverConnectionStatus = ServerConnectionStatus::disconnected;
    // Only while connected and once the server has reported on the current connection.
    std::optional<ConnectionData> connectionData;
    bool isServerException = false;       // the latest pushed entity is the server's error
    bool isConnectionDataChanged = false; // differs from the connection data seen before

    bool operator==(const DeviceConnectionData &) const = default;
};

} // namespace corvane::domain
