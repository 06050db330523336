#include "platform/network_interfaces.h"

#include <QNetworkInterface>

namespace corvane::platform {

namespace {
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
