#pragma once

#include "domain/connection/device_connection_data.h"

namespace corvane {

// What a connection record says about the way to the server.
namespace DeviceConnectionDataStatusCheckExtension {
// The computer has no network.
bool hasNoInternetConnection(const domain::DeviceConnectionData &data);
// A connection is being opened, or the next attempt is being counted down while there is a
// network to make it over.
bool isTryingToConnectToServer(const domain::DeviceConnectionData &data);
// Connected, and the server has not reported on this connection yet.
bool isLoadingData(const domain::DeviceConnectionData &data);
} // namespace DeviceConnectionDataStatusCheckExtension

} // namespace corvane
