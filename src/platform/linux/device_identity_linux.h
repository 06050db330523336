#pragma once

#include "platform/device_identity.h"

namespace corvane::platform::linux_impl {

// Reads the firmware's DMI values under /sys/class/dmi/id. The product serial needs root on most
// systems, so the board and chassis serials follow, and the machine id comes last; placeholder
// texts that vendors leave in unset fields count as missing.
class LinuxDeviceIdentityReader : public DeviceIdentityReader
{
public:
    explicit LinuxDeviceIdentityReader(QString dmiDirectory = QStringLiteral("/sys/class/dmi/id"),
                                       QString machineIdPath = QStringLiteral("/etc/machine-id"));

    DeviceIdentity read() override;

private:
    QString dmiValue(const QString &name) const;

    QString m_dmiDirectory;
    QString m_machineIdPath;
};

} // namespace corvane::platform::linux_impl
