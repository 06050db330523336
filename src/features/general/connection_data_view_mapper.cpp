/*
 * Turns a connection record into the keys, sentences, flags and colour the General screen needs,
 * and keeps no state between calls. `view` gathers the whole result from the smaller functions,
 * which rest on the three checks of DeviceConnectionDataStatusCheckExtension. Ring colour and
 * security wording both go through `ringOf`, so they cannot disagree; `statusLocalKey` repeats the
 * first three tests of that order itself. The functions ending in `LocalKey` return untranslated
 * keys, while the description sentences come back translated.
 */
#include "features/general/connection_data_view_mapper.h"

#include "core/localization/app_localization.h"
#include "features/general/device_connection_data_status_check_extension.h"

#include <QStringList>

namespace corvane::ConnectionDataViewMapper {

using namespace DeviceConnectionDataStatusCheckExtension;
using domain::ServerConnectionStatus;

namespace {
// The colour rules in their order; the colour and its meaning in words follow the same one.
enum class Ring { noNetwork, disconnected, trying, loading, secure, notSecure };

// The first match wins, so the order is part of the rule: a record that is `connecting` with no
// network also counts as trying, yet gives `noNetwork`.
Ring ringOf(const domain::DeviceConnectionData &data)
{
    if (hasNoInternetConnection(data))
        return Ring::noNetwork;
    // Tested before the report is looked at, so a disconnected record that still holds secure data
    // does not turn the ring green.
    if (data.serverConnectionStatus == ServerConnectionStatus::disconnected)
        return Ring::disconnected;
    if (isTryingToConnectToServer(data))
        return Ring::trying;
    if (isLoadingData(data))
        return Ring::loading;
    // A connected record without data has already returned as `loading`; the optional is still
    // tested here before it is read.
    if (data.connectionData && data.connectionData->isSecure)
        return Ring::secure;
    return Ring::notSecure;
}

QString describeStatus(const QString &statusKey, const QString &securityKey)
{
    // Both keys are translated first and passed as finished words, so every translation of the
    // sentence has to use the argument names `status` and `security`.
    return AppLocalization::translate(QStringLiteral("generalScreen.statusDescription"),
                                      {{QStringLiteral("status"), AppLocalization::translate(statusKey)},
                                       {QStringLiteral("security"), AppLocalization::translate(securityKey)}});
}

QString describeRing(const QString &securityKey, const QString &internetKey)
{
    return AppLocalization::translate(QStringLiteral("generalScreen.ringDescription"),
                                      {{QStringLiteral("security"), AppLocalization::translate(securityKey)},
                                       {QStringLiteral("internet"), AppLocalization::translate(internetKey)}});
}
} // namespace

ConnectionDataView view(const domain::DeviceConnectionData &data, const ui::AppColorsTheme &theme)
{
    ConnectionDataView view;
    view.statusKey = statusLocalKey(data);
    view.isConnecting = isTryingToConnectToServer(data);
    view.securityKey = securityLocalKey(data);
    // Needs the status and security keys set above; moved higher, it would translate empty keys.
    view.statusDescription = describeStatus(view.statusKey, view.securityKey);
    view.ringColor = color(data, theme);
    view.internetKey = internetConnectionLocalKey(data);
    view.isLoadingData = isLoadingData(data);
    view.ringDescription = describeRing(view.securityKey, view.internetKey);
    // Left out while a connection is being made or the server's report is awaited.
    view.showsCard = !view.isConnecting && !view.isLoadingData;
    // Without a report the address and country stay empty optionals, the same form an unknown
    // value has.
    if (data.connectionData) {
        view.ip = data.connectionData->ip;
        view.countryCode = data.connectionData->location.countryCode;
    }
    view.location = locationText(data.connectionData);
    return view;
}

QString statusLocalKey(const domain::DeviceConnectionData &data)
{
    if (hasNoInternetConnection(data))
        return QStringLiteral("generalScreen.internetConnectionNone");
    if (data.serverConnectionStatus == ServerConnectionStatus::disconnected)
        return QStringLiteral("generalScreen.noServerConnection");
    if (isTryingToConnectToServer(data))
        return QStringLiteral("generalScreen.connectingToTheServer");
    // Also reached while the report is awaited: connected without data reads as connected here,
    // and only the ring shows that something is still loading.
    return QStringLiteral("generalScreen.connectedToTheServer");
}

QString internetConnectionLocalKey(const domain::DeviceConnectionData &data)
{
    return hasNoInternetConnection(data) ? QStringLiteral("generalScreen.internedNotConnected")
                                         : QStringLiteral("generalScreen.internedConnected");
}

QColor color(const domain::DeviceConnectionData &data, const ui::AppColorsTheme &theme)
{
    // There is no default branch, so a compiler that checks enum switches can point here when a
    // `Ring` value is added. The listed cases that break share the red below.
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
    // Finer than the colour: `notSecure` and `trying` are both red, but the first has its own
    // wording and the second reads as unknown.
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
    return describeStatus(statusLocalKey(data), securityLocalKey(data));
}

std::optional<QString> locationText(const std::optional<domain::ConnectionData> &data)
{
    // The empty optional is ruled out first, because the second test reads through it.
    if (!data || domain::isUndefined(data->location))
        return std::nullopt;
    // Joining a list puts the separator only between known parts: Oslo and Norway give "Oslo,
    // Norway", a country alone gives "Norway".
    QStringList parts;
    if (data->location.city)
        parts << *data->location.city;
    if (data->location.country)
        parts << *data->location.country;
    return parts.join(QStringLiteral(", "));
}

} // namespace corvane::ConnectionDataViewMapper
