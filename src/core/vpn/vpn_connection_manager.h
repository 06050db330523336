#pragma once

#include "platform/network_interfaces.h"

#include <QCoroTask>
#include <QLatin1String>

#include <array>
#include <memory>
#include <vector>

namespace corvane {

// Whether a VPN adapter is present: an interface with an address beyond loopback and link-local
// whose name contains one of the known tunnel fragments. Nothing is cached; every question lists
// the interfaces anew.
class VpnConnectionManager
{
public:
    // Without a listing, the operating system's own is used (tests pass a scripted one).
    explicit VpnConnectionManager(std::shared_ptr<platform::NetworkInterfaces> interfaces = {});

    // Any failure of the listing answers false: an unknown state must not trigger reconnects.
    QCoro::Task<bool> isVpnActive() const;

    // The rule alone, over one listing.
    static bool hasVpnInterface(const std::vector<platform::NetworkInterfaceInfo> &interfaces);
    static const std::array<QLatin1String, 10> &vpnInterfaceNames();

private:
    bool listAndDecide() const;

    std::shared_ptr<platform::NetworkInterfaces> m_interfaces;
};

} // namespace corvane
