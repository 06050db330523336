#include "features/general/connection_data_view_mapper.h"

#include "core/localization/app_localization.h"
#include "features/general/device_connection_data_status_check_extension.h"

namespace corvane::ConnectionDataViewMapper {

using namespace DeviceConnectionDataStatusCheckExtension;
using domain::ServerConnectionStatus;

namespace {
// The colour rules in their order; the colour and its meaning in words follow the same one.
enum class Ring { noNetwork, disconnected, trying, loading, secure, notSecure };

Ring ringOf(const domain::DeviceConnectionData &data)
{
    if (hasNoInternetConnection(data))
        return Ring::noNetwork;
    if (data.serverConnectionStatus == ServerConnectionStatus::disconnected)
        return Ring::disconnected;
    if (isTryingToConnectToServer(data))
        return Ring::trying;
    if (isLoadingData(data))
        return Ring::loading;
    if (data.connectionData && data.connectionData->isSecure)
        return Ring::secure;
    return Ring::notSecure;
}
} // namespace

QString statusLocalKey(const domain::DeviceConnectionData &data)
{
    if (hasNoInternetConnection(data))
        return QStringLiteral("generalScreen.internetConnectionNone");
    if (data.serverConnectionStatus == ServerConnectionStatus::disconnected)
        return QStringLiteral("generalScreen.noServerConnection");
    if (isTryingToConnectToServer(data))
        return QStringLiteral("generalScreen.connectingToTheServer");
    return QStringLiteral("generalScreen.connectedToTheServer");
}

QString internetConnectionLocalKey(const domain::DeviceConnectionData &data)
{
    return hasNoInternetConnection(data) ? QStringLiteral("generalScreen.internedNotConnected")
                                         : QStringLiteral("generalScreen.internedConnected");
}

QColor color(const domain::DeviceConnectionData &data, const ui::AppColorsTheme &theme)
{
    switch (ringOf(data)) {
    case Ring::loading:
        return theme.stateGrey;
    case Ring::secure:
        return theme.successGreen;
    case Ring::noNetwork:
    case Ring::disconnected:
    case Ring::trying:
    case Ring::notSecure:
        break;
    }
    return theme.accentRed;
}

QString securityLocalKey(const domain::DeviceConnectionData &data)
{
    switch (ringOf(data)) {
    case Ring::loading:
        return QStringLiteral("generalScreen.security.checking");
    case Ring::secure:
        return QStringLiteral("generalScreen.security.secure");
    case Ring::notSecure:
        return QStringLiteral("generalScreen.security.notSecure");
    case Ring::noNetwork:
    case Ring::disconnected:
    case Ring::trying:
        break;
    }
    return QStringLiteral("generalScreen.security.unknown");
}

QString statusDescription(const domain::DeviceConnectionData &data)
{
    return AppLocalization::translate(
        QStringLiteral("generalScreen.statusDescription"),
        {{QStringLiteral("status"), AppLocalization::translate(statusLocalKey(data))},
         {QStringLiteral("security"), AppLocalization::translate(securityLocalKey(data))}});
}

} // namespace corvane::ConnectionDataViewMapper
