#pragma once

#include "domain/connection/device_connection_data.h"
#include "features/general/connection_data_view.h"
#include "ui_kit/theme/app_colors.h"

#include <QColor>
#include <QString>

#include <optional>

namespace corvane {

// How the General screen (and the tray icon) present a connection record.
namespace ConnectionDataViewMapper {
// All the General screen shows of `data`, in the colours of `theme`.
ConnectionDataView view(const domain::DeviceConnectionData &data, const ui::AppColorsTheme &theme);

// The status line: no network, no server connection, connecting, or connected.
QString statusLocalKey(const domain::DeviceConnectionData &data);
// The line inside the ring: whether the computer has a network.
QString internetConnectionLocalKey(const domain::DeviceConnectionData &data);
// The ring: green for a secure status, the state grey while the server's report is awaited, red
// for everything else.
QColor color(const domain::DeviceConnectionData &data, const ui::AppColorsTheme &theme);
// What the ring's colour means, in words, for assistive technology and the tray icon.
QString securityLocalKey(const domain::DeviceConnectionData &data);

// The sentence a screen reader hears for the status line and the ring ("Connected to the server,
// secure").
QString statusDescription(const domain::DeviceConnectionData &data);
// The location line: city and country as far as known; nothing when neither is.
std::optional<QString> locationText(const std::optional<domain::ConnectionData> &data);
} // namespace ConnectionDataViewMapper

} // namespace corvane
