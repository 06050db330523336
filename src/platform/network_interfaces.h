#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace corvane::platform {

struct InterfaceAddress
{
    QString address;          // text form: "192.168.1.4", "fe80::1" (no scope suffix)
    bool isLoopback = false;  // 127.0.0.0/8, ::1
    bool isLinkLocal = false; // 169.254.0.0/16, fe80::/10

    bool operator==(const InterfaceAddress &) const = default;
};

struct NetworkInterfaceInfo
{
    QString name;      // what the user sees: the adapter's friendly name on Windows, "wg0" on Linux
    bool isUp = false; // administratively up and operational
    std::vector<InterfaceAddress> addresses;
    // What the adapter is, as the system describes it. Windows: the adapter's description
    // ("WireGuard Tunnel" for every WireGuard tunnel, whatever the tunnel is called); Linux: the
    // kernel's kind of link ("wireguard", "tun", "tap"), empty for plain hardware.
    QString description;

    bool operator==(const NetworkInterfaceInfo &) const = default;
};

// True when the interface carries an address that can reach beyond this computer and its own link:
// neither loopback nor link-local. A VPN adapter counts only when it has one.
inline bool hasUsableAddress(const NetworkInterfaceInfo &info)
{
    for (const InterfaceAddress &a : info.addresses) {
        if (!a.isLoopback && !a.isLinkLocal)
            return true;
    }
    return false;
}

class NetworkInterfaces
{
public:
    virtual ~NetworkInterfaces() = default;

    // Every interface of the computer, listed anew on each call (nothing cached). Throws
    // PlatformError when the system refuses the listing.
    virtual std::vector<NetworkInterfaceInfo> list() = 0;
};

// The implementation for the operating system the program was built for.
std::unique_ptr<NetworkInterfaces> createNetworkInterfaces();

} // namespace corvane::platform
