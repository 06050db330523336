#include "platform/network_interfaces.h"

#include <QDir>
#include <QFile>
#include <QNetworkInterface>

namespace corvane::platform {

namespace {
// The kernel's kind of link as sysfs shows it: the device type a driver announces ("wireguard",
// "bridge", "wlan"), else "tun" or "tap" for the tun driver's devices, else nothing.
QString linkKind(const QString &interfaceName)
{
    const QDir device(QStringLiteral("/sys/class/net/") + interfaceName);
    QFile uevent(device.filePath(QStringLiteral("uevent")));
    if (uevent.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : uevent.readAll().split('\n')) {
            if (line.startsWith("DEVTYPE="))
                return QString::fromUtf8(line.mid(8)).trimmed();
        }
    }
    if (QFile::exists(device.filePath(QStringLiteral("tun_flags")))) {
        QFile type(device.filePath(QStringLiteral("type")));
        // ARPHRD_ETHER for a tap device, ARPHRD_NONE for a tun device.
        const bool ethernet = type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "1";
        return ethernet ? QStringLiteral("tap") : QStringLiteral("tun");
    }
    return {};
}

class LinuxNetworkInterfaces : public NetworkInterfaces
{
public:
    std::vector<NetworkInterfaceInfo> list() override
    {
        std::vector<NetworkInterfaceInfo> out;
        const auto all = QNetworkInterface::allInterfaces();
        out.reserve(all.size());
        for (const QNetworkInterface &iface : all) {
            NetworkInterfaceInfo info;
            info.name = iface.humanReadableName();
            info.description = linkKind(iface.name());
            info.isUp =
                iface.flags().testFlag(QNetworkInterface::IsUp) && iface.flags().testFlag(QNetworkInterface::IsRunning);
            for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
                const QHostAddress ip = entry.ip();
                QHostAddress bare = ip;
                bare.setScopeId(QString());
                info.addresses.push_back(InterfaceAddress{bare.toString(), ip.isLoopback(), ip.isLinkLocal()});
            }
            out.push_back(std::move(info));
        }
        return out;
    }
};
} // namespace

std::unique_ptr<NetworkInterfaces> createNetworkInterfaces()
{
    return std::make_unique<LinuxNetworkInterfaces>();
}

} // namespace corvane::platform
