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

struct NetworkAdapter
{
    std::string friendlyName; // what the user sees in the network settings ("Ethernet 2", "WireGuard Tunnel")
    bool isUp = false;        // operational status "up"
    std::vector<AdapterAddress> addresses;

    bool operator==(const NetworkAdapter &) const = default;
};

// An address that reaches beyond this computer and its own link.
bool hasUsableAddress(const NetworkAdapter &adapter);

// Every adapter of the computer with its unicast addresses (GetAdaptersAddresses). Throws NativeError.
std::vector<NetworkAdapter> listNetworkAdapters();

// The conversion of GetAdaptersAddresses' list, apart from the call so it can be fed a built list.
std::vector<NetworkAdapter> adaptersFromList(const _IP_ADAPTER_ADDRESSES_LH *first);
// One socket address as text and flags; an address of another family gives empty text.
AdapterAddress addressFromSockaddr(const sockaddr *address);

} // namespace corvane::platform::native
