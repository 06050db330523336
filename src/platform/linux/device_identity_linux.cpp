/*
 * Fills a DeviceIdentity from small text files and the host name. The firmware fields go through
 * dmiValue, which turns both an unreadable file and a placeholder text into an empty string, so
 * read() needs only an emptiness test to move on to the next source for the serial number. A file
 * that cannot be opened leaves its field empty and raises no error.
 */
#include "platform/linux/device_identity_linux.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace corvane::platform {

std::unique_ptr<DeviceIdentityReader> createDeviceIdentityReader()
{
    return std::make_unique<linux_impl::LinuxDeviceIdentityReader>();
}

} // namespace corvane::platform

namespace corvane::platform::linux_impl {

namespace {
QString readTrimmed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

bool isPlaceholder(const QString &value)
{
    // Entries must be lower case, because the value is lowered before the comparison. The whole
    // text has to match: "0" is dropped, "0042" is kept.
    static const QStringList placeholders = {
        QStringLiteral("to be filled by o.e.m."),
        QStringLiteral("default string"),
        QStringLiteral("not specified"),
        QStringLiteral("not applicable"),
        QStringLiteral("system serial number"),
        QStringLiteral("none"),
        QStringLiteral("0"),
        QStringLiteral("n/a"),
        QStringLiteral("123456789"),
    };
    return value.isEmpty() || placeholders.contains(value.toLower());
}
} // namespace

LinuxDeviceIdentityReader::LinuxDeviceIdentityReader(QString dmiDirectory, QString machineIdPath)
    : m_dmiDirectory(std::move(dmiDirectory))
    , m_machineIdPath(std::move(machineIdPath))
{
}

QString LinuxDeviceIdentityReader::dmiValue(const QString &name) const
{
    const QString value = readTrimmed(QDir(m_dmiDirectory).filePath(name));
    return isPlaceholder(value) ? QString() : value;
}

DeviceIdentity LinuxDeviceIdentityReader::read()
{
    DeviceIdentity identity;
    for (const char *name : {"product_serial", "board_serial", "chassis_serial"}) {
        identity.serialNumber = dmiValue(QString::fromLatin1(name));
        if (!identity.serialNumber.isEmpty())
            break;
    }
    // The machine id skips the placeholder test; if it cannot be read either, the serial number
    // stays empty.
    if (identity.serialNumber.isEmpty())
        identity.serialNumber = readTrimmed(m_machineIdPath);
    identity.productUuid = dmiValue(QStringLiteral("product_uuid"));
    identity.productName = dmiValue(QStringLiteral("product_name"));
    identity.computerName = QSysInfo::machineHostName();
    return identity;
}

} // namespace corvane::platform::linux_impl
