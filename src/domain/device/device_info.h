#pragma once

#include <QString>

namespace corvane::domain {

// The same values, in the same order, as the server's operating-system enum.
// `linux_`: "linux" is a predefined macro on some toolchains (and to moc).
enum class OperatingSystem { macos, windows, linux_, ios, android, web, unknown };

// This computer's description, sent when a session is opened.
struct DeviceInfo
{
    QString serialNumber;
    QString udid;
    QString model;
    QString name;
    OperatingSystem system = OperatingSystem::unknown;

    bool operator==(const DeviceInfo &) const = default;
};

} // namespace corvane::domain
