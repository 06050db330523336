#pragma once

#include "domain/connection/device_connection_data.h"
#include "ui_kit/theme/app_colors.h"

#include <QColor>
#include <QString>

namespace corvane {

// How the General screen (and the tray icon) present a connection record.
namespace ConnectionDataViewMapper {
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
} // namespace ConnectionDataViewMapper

} // namespace corvane
