#include "core/vpn/vpn_connection_manager.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcVpn, "corvane.vpn")

namespace corvane {

VpnConnectionManager::VpnConnectionManager(std::shared_ptr<platform::NetworkInterfaces> interfaces)
    : m_interfaces(std::move(interfaces))
{
}

const std::array<QLatin1String, 10> &VpnConnectionManager::vpnInterfaceNames()
{
    static const std::array<QLatin1String, 10> names{
        QLatin1String("tun"),     QLatin1String("ppp"),       QLatin1String("pptp"), QLatin1String("tap"),
        QLatin1String("l2tp"),    QLatin1String("ipsec"),     QLatin1String("vpn"),  QLatin1String("wireguard"),
        QLatin1String("openvpn"), QLatin1String("softether"),
    };
    return names;
}

bool VpnConnectionManager::hasVpnInterface(const std::vector<platform::NetworkInterfaceInfo> &interfaces)
{
    for (const platform::NetworkInterfaceInfo &info : interfaces) {
        // An adapter that only talks to its own link (or to this computer) carries no traffic out.
        if (!platform::hasUsableAddress(info))
            continue;
        // A WireGuard tunnel's adapter carries the tunnel's own name ("office"); what it is shows
        // in its description (Windows) or the kernel's kind of link (Linux).
        const QString name = info.name.toLower();
        const QString description = info.description.toLower();
        for (const QLatin1String &fragment : vpnInterfaceNames()) {
            if (name.contains(fragment) || description.contains(fragment))
                return true;
        }
    }
    return false;
}

QCoro::Task<bool> VpnConnectionManager::isVpnActive() const
{
    co_return listAndDecide();
}

bool VpnConnectionManager::listAndDecide() const
{
    try {
        if (m_interfaces)
            return hasVpnInterface(m_interfaces->list());
        return hasVpnInterface(platform::createNetworkInterfaces()->list());
    } catch (const std::exception &e) {
        qCWarning(lcVpn).noquote() << "listing the network interfaces failed, counted as no VPN:" << e.what();
    } catch (...) {
        qCWarning(lcVpn) << "listing the network interfaces failed, counted as no VPN";
    }
    return false;
}

} // namespace corvane
