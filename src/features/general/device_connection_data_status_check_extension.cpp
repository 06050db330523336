/*
 * Answers three yes-or-no questions about a connection record from its connectivity, server status
 * and report, without changing it.
 */
#include "features/general/device_connection_data_status_check_extension.h"

namespace corvane::DeviceConnectionDataStatusCheckExtension {

using domain::ServerConnectionStatus;

bool hasNoInternetConnection(const domain::DeviceConnectionData &data)
{
    return data.connectivity == ConnectivityKind::none;
}

bool isTryingToConnectToServer(const domain::DeviceConnectionData &data)
{
    // `waitingToRetry` counts only while there is a network, whereas `connecting` counts whatever
    // the connectivity is.
    return data.serverConnectionStatus == ServerConnectionStatus::connecting ||
           (data.serverConnectionStatus == ServerConnectionStatus::waitingToRetry && !hasNoInternetConnection(data));
}

bool isLoadingData(const domain::DeviceConnectionData &data)
{
    return data.serverConnectionStatus == ServerConnectionStatus::connected && !data.connectionData;
}

} // namespace corvane::DeviceConnectionDataStatusCheckExtension
