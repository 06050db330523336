/*
 * Turns the system's adapter list into plain NetworkAdapter records and decides from such records
 * what connection the computer has. listNetworkAdapters fetches the list into a buffer, and
 * adaptersFromList copies names, flags and addresses out of it while that buffer lives.
 * decideConnection then works on the copies without calling the system, so it gives the same
 * answer for the same records.
 */
#include "network_adapters.h"

#include "native_error.h"
#include "utf.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>

#include <cstring>

// Mobile broadband interface types; older MinGW headers lack them.
#ifndef IF_TYPE_WWANPP
#define IF_TYPE_WWANPP 243
#endif
#ifndef IF_TYPE_WWANPP2
#define IF_TYPE_WWANPP2 244
#endif

namespace corvane::platform::native {

namespace {

// A first guess that fits most machines in one call, as the documentation recommends.
constexpr ULONG kInitialBufferSize = 16 * 1024;
// Bounds the calls, the first included; a list that outgrows the buffer four times in a row ends
// in an exception.
constexpr int kAttempts = 4;

// The interface type is judged before the hardware address, so a Wi-Fi or mobile adapter that
// reports no hardware address still keeps its kind.
AdapterKind kindOf(const IP_ADAPTER_ADDRESSES &a)
{
    switch (a.IfType) {
    case IF_TYPE_SOFTWARE_LOOPBACK:
        return AdapterKind::Loopback;
    case IF_TYPE_PPP:
    case IF_TYPE_TUNNEL:
        return AdapterKind::Tunnel;
    case IF_TYPE_IEEE80211:
        return AdapterKind::Wifi;
    case IF_TYPE_WWANPP:
    case IF_TYPE_WWANPP2:
        return AdapterKind::Mobile;
    default:
        break;
    }
    // Point-to-point without a hardware address: the virtual adapters of VPN clients.
    if (a.PhysicalAddressLength == 0)
        return AdapterKind::Tunnel;
    // Ethernet gets here with a hardware address only: the same interface type with an address
    // length of 6 is Ethernet, with 0 it was already returned as Tunnel.
    return a.IfType == IF_TYPE_ETHERNET_CSMACD ? AdapterKind::Ethernet : AdapterKind::Other;
}

ConnectionKind connectionOf(AdapterKind kind)
{
    switch (kind) {
    case AdapterKind::Ethernet:
        return ConnectionKind::Ethernet;
    case AdapterKind::Wifi:
        return ConnectionKind::Wifi;
    case AdapterKind::Mobile:
        return ConnectionKind::Mobile;
    case AdapterKind::Tunnel:
        return ConnectionKind::Tunnel;
    // Loopback has no connection kind of its own and is reported as Other.
    case AdapterKind::Loopback:
    case AdapterKind::Other:
        break;
    }
    return ConnectionKind::Other;
}

} // namespace

// Makes one pass and returns at the first qualifying adapter with a gateway, keeping the first
// qualifying one as a fallback. With Wi-Fi up without a gateway, then Ethernet up with one, the
// answer is Ethernet; if neither has a gateway it is Wifi. An empty list gives None.
ConnectionKind decideConnection(const std::vector<NetworkAdapter> &adapters)
{
    const NetworkAdapter *first = nullptr;
    for (const NetworkAdapter &adapter : adapters) {
        if (!adapter.isUp || !hasUsableAddress(adapter))
            continue;
        if (adapter.hasDefaultGateway)
            return connectionOf(adapter.kind);
        if (!first)
            first = &adapter;
    }
    return first ? connectionOf(first->kind) : ConnectionKind::None;
}

bool hasUsableAddress(const NetworkAdapter &adapter)
{
    for (const AdapterAddress &a : adapter.addresses) {
        if (!a.isLoopback && !a.isLinkLocal && !a.text.empty())
            return true;
    }
    return false;
}

// A null pointer gives the same empty result as an unsupported family, so callers test the text
// and need no null check of their own.
AdapterAddress addressFromSockaddr(const sockaddr *address)
{
    AdapterAddress result;
    if (!address)
        return result;
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(address);
        const auto *bytes = reinterpret_cast<const unsigned char *>(&v4->sin_addr);
        result.isLoopback = bytes[0] == 127;
        result.isLinkLocal = bytes[0] == 169 && bytes[1] == 254;
        if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text))
            result.text = text;
    } else if (address->sa_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(address);
        const auto *bytes = reinterpret_cast<const unsigned char *>(&v6->sin6_addr);
        static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        result.isLoopback = std::memcmp(bytes, loopback, 16) == 0;
        // Link-local is fe80::/10, so just the top two bits of the second byte count: 0xbf & 0xc0
        // is 0x80 and matches, 0xc0 & 0xc0 is 0xc0 and does not.
        result.isLinkLocal = bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;
        // Just the 16 address bytes are passed, not the scope id, which is why the text has no
        // zone suffix. If the conversion fails the text stays empty.
        if (inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text))
            result.text = text;
    }
    return result;
}

// Follows the system's linked list and keeps its order, on which decideConnection relies. The
// strings and addresses are copied, so the result stays valid after the list's memory is gone; a
// null list gives an empty vector.
std::vector<NetworkAdapter> adaptersFromList(const _IP_ADAPTER_ADDRESSES_LH *first)
{
    std::vector<NetworkAdapter> adapters;
    for (const IP_ADAPTER_ADDRESSES *a = first; a != nullptr; a = a->Next) {
        NetworkAdapter adapter;
        if (a->FriendlyName) {
            try {
                adapter.friendlyName = toUtf8(a->FriendlyName);
            } catch (const NativeError &) {
                // A name that is not valid UTF-16 cannot be shown; keep the adapter, nameless.
            }
        }
        if (a->Description) {
            try {
                adapter.description = toUtf8(a->Description);
            } catch (const NativeError &) {
            }
        }
        adapter.isUp = a->OperStatus == IfOperStatusUp;
        adapter.kind = kindOf(*a);
        // A gateway counts when its address can be put into text; one of another family does not
        // make the adapter a default route.
        for (const IP_ADAPTER_GATEWAY_ADDRESS_LH *g = a->FirstGatewayAddress; g != nullptr; g = g->Next) {
            if (!addressFromSockaddr(g->Address.lpSockaddr).text.empty())
                adapter.hasDefaultGateway = true;
        }
        for (const IP_ADAPTER_UNICAST_ADDRESS *u = a->FirstUnicastAddress; u != nullptr; u = u->Next) {
            AdapterAddress address = addressFromSockaddr(u->Address.lpSockaddr);
            if (!address.text.empty())
                adapter.addresses.push_back(std::move(address));
        }
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

std::vector<NetworkAdapter> listNetworkAdapters()
{
    // Without the gateway flag the system leaves the gateway lists out and hasDefaultGateway would
    // stay false for all adapters. The skipped lists are not read here.
    const ULONG flags =
        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_INCLUDE_GATEWAYS;
    ULONG size = kInitialBufferSize;
    // The list can grow between the size answer and the next call; try again a few times.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The call writes the size it needs into `size`, so the next round allocates that much.
        // The list's pointers lead into this buffer, so the conversion has to finish before the
        // buffer goes out of scope.
        std::vector<unsigned char> buffer(size);
        auto *list = reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data());
        const ULONG status = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr, list, &size);
        if (status == ERROR_SUCCESS)
            return adaptersFromList(list);
        // No adapter matching the request is an empty list, not a failure.
        if (status == ERROR_NO_DATA)
            return {};
        if (status != ERROR_BUFFER_OVERFLOW)
            throwWin32Error("Listing the network adapters (GetAdaptersAddresses)", status);
    }
    throw NativeError("Listing the network adapters (GetAdaptersAddresses) failed: the list kept growing");
}

} // namespace corvane::platform::native
