#pragma once

#include <string>
#include <vector>

struct _IP_ADAPTER_ADDRESSES_LH;
struct sockaddr;

namespace corvane::platform::native {

struct AdapterAddress
{
    std::string text; // "192.168.1.4", "fe80::1" (no zone suffix)
    bool isLoopback = false;
    bool isLinkLocal = false;

    bool operator==(const AdapterAddress &) const = default;
};

// What the adapter is, from its interface type and hardware address.
enum class AdapterKind { Ethernet, Wifi, Mobile, Tunnel, Loopback, Other };

struct NetworkAdapter
{
    std::string friendlyName; // what the user sees in the network settings ("Ethernet 2", "office-vpn")
    std::string description;  // the driver's description ("Intel(R) Ethernet", "WireGuard Tunnel")
    bool isUp = false;        // operational status "up"
    std::vector<AdapterAddress> addresses;
    AdapterKind kind = AdapterKind::Other;
    bool hasDefaultGateway = false; // the adapter carries a default route

    bool operator==(const NetworkAdapter &) const = default;
};

// An address that reaches beyond this computer and its own link.
bool hasUsableAddress(const NetworkAdapter &adapter);

// The computer's connection, decided over the adapters in the system's order: nothing unless an
// adapter is up with a usable address; then the kind of the adapter with a default gateway when it
// qualifies, otherwise of the first one that qualifies. Tunnel means the carrier itself is a tunnel.
enum class ConnectionKind { None, Ethernet, Wifi, Mobile, Tunnel, Other };
ConnectionKind decideConnection(const std::vector<NetworkAdapter> &adapters);

// Every adapter of the computer with its unicast addresses (GetAdaptersAddresses). Throws NativeError.
std::vector<NetworkAdapter> listNetworkAdapters();

// The conversion of GetAdaptersAddresses' list (asked with gateways), apart from the call so it can be
// fed a built list.
std::vector<NetworkAdapter> adaptersFromList(const _IP_ADAPTER_ADDRESSES_LH *first);
// One socket address as text and flags; an address of another family gives empty text.
AdapterAddress addressFromSockaddr(const sockaddr *address);

} // namespace corvane::platform::native
