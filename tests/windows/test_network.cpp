// Network adapters and change notifications. The adapter conversion is fed hand-built lists shaped like
// GetAdaptersAddresses' answer; the live listing and the notifications are Wine's, so those tests check
// our calling code (buffer handling, subscription and clean unsubscription) only.
#include <doctest/doctest.h>

#include "native/interface_change_watch.h"
#include "native/native_error.h"
#include "native/network_adapters.h"
#include "native/tcp_keep_alive.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>

#include <atomic>
#include <deque>

using namespace corvane::platform::native;

namespace {

// Builds the linked structures GetAdaptersAddresses fills in, owning every piece.
class AdapterListBuilder
{
public:
    AdapterListBuilder &adapter(const wchar_t *friendlyName, IF_OPER_STATUS status,
                                DWORD ifType = IF_TYPE_ETHERNET_CSMACD, DWORD hardwareAddressLength = 6)
    {
        IP_ADAPTER_ADDRESSES &a = m_adapters.emplace_back();
        a.FriendlyName = const_cast<wchar_t *>(friendlyName);
        a.OperStatus = status;
        a.IfType = ifType;
        a.PhysicalAddressLength = hardwareAddressLength;
        if (m_adapters.size() > 1)
            m_adapters[m_adapters.size() - 2].Next = &a;
        return *this;
    }

    AdapterListBuilder &description(const wchar_t *text)
    {
        m_adapters.back().Description = const_cast<wchar_t *>(text);
        return *this;
    }

    AdapterListBuilder &address(const char *text)
    {
        IP_ADAPTER_UNICAST_ADDRESS &u = m_unicast.emplace_back();
        fillSockaddr(text, u.Address);
        IP_ADAPTER_UNICAST_ADDRESS **link = &m_adapters.back().FirstUnicastAddress;
        while (*link)
            link = &(*link)->Next;
        *link = &u;
        return *this;
    }

    AdapterListBuilder &gateway(const char *text)
    {
        IP_ADAPTER_GATEWAY_ADDRESS_LH &g = m_gateways.emplace_back();
        fillSockaddr(text, g.Address);
        IP_ADAPTER_GATEWAY_ADDRESS_LH **link = &m_adapters.back().FirstGatewayAddress;
        while (*link)
            link = &(*link)->Next;
        *link = &g;
        return *this;
    }

    const IP_ADAPTER_ADDRESSES *first() const { return m_adapters.empty() ? nullptr : &m_adapters.front(); }

private:
    void fillSockaddr(const char *text, SOCKET_ADDRESS &target)
    {
        sockaddr_storage &storage = m_sockaddrs.emplace_back();
        int length = 0;
        auto *v4 = reinterpret_cast<sockaddr_in *>(&storage);
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        if (inet_pton(AF_INET, text, &v4->sin_addr) == 1) {
            v4->sin_family = AF_INET;
            length = sizeof(sockaddr_in);
        } else {
            REQUIRE(inet_pton(AF_INET6, text, &v6->sin6_addr) == 1);
            v6->sin6_family = AF_INET6;
            length = sizeof(sockaddr_in6);
        }
        target.lpSockaddr = reinterpret_cast<sockaddr *>(&storage);
        target.iSockaddrLength = length;
    }

    // deque: growing it never moves the elements the list points into.
    std::deque<IP_ADAPTER_ADDRESSES> m_adapters;
    std::deque<IP_ADAPTER_UNICAST_ADDRESS> m_unicast;
    std::deque<IP_ADAPTER_GATEWAY_ADDRESS_LH> m_gateways;
    std::deque<sockaddr_storage> m_sockaddrs;
};

} // namespace

TEST_CASE("addresses are flagged loopback and link-local exactly")
{
    struct Row
    {
        const char *text;
        bool loopback;
        bool linkLocal;
    };
    const Row rows[] = {
        {"127.0.0.1", true, false},    {"127.255.0.9", true, false}, {"169.254.10.1", false, true},
        {"169.253.1.1", false, false}, {"10.8.0.2", false, false},   {"::1", true, false},
        {"fe80::1", false, true},      {"febf::1", false, true},     {"fec0::1", false, false},
        {"2001:db8::1", false, false}, {"::", false, false},
    };
    for (const Row &row : rows) {
        CAPTURE(row.text);
        AdapterListBuilder list;
        list.adapter(L"x", IfOperStatusUp).address(row.text);
        const std::vector<NetworkAdapter> adapters = adaptersFromList(list.first());
        REQUIRE(adapters.size() == 1);
        REQUIRE(adapters[0].addresses.size() == 1);
        CHECK(adapters[0].addresses[0].text == row.text);
        CHECK(adapters[0].addresses[0].isLoopback == row.loopback);
        CHECK(adapters[0].addresses[0].isLinkLocal == row.linkLocal);
    }
}

TEST_CASE("an adapter with only a link-local address carries no usable address")
{
    AdapterListBuilder list;
    list.adapter(L"WireGuard Tunnel", IfOperStatusUp)
        .description(L"WireGuard Tunnel")
        .address("169.254.33.7")
        .address("fe80::5:6");
    list.adapter(L"Ethernet 2", IfOperStatusUp).address("fe80::1").address("192.168.1.4");
    list.adapter(L"Loopback Pseudo-Interface 1", IfOperStatusUp).address("127.0.0.1").address("::1");
    list.adapter(L"TAP-Windows Adapter V9", IfOperStatusDown);

    const std::vector<NetworkAdapter> adapters = adaptersFromList(list.first());
    REQUIRE(adapters.size() == 4);
    CHECK(adapters[0].friendlyName == "WireGuard Tunnel");
    CHECK(adapters[0].description == "WireGuard Tunnel");
    CHECK(adapters[1].description.empty());
    CHECK_FALSE(hasUsableAddress(adapters[0]));
    CHECK(adapters[1].friendlyName == "Ethernet 2");
    CHECK(hasUsableAddress(adapters[1]));
    CHECK_FALSE(hasUsableAddress(adapters[2]));
    CHECK_FALSE(adapters[3].isUp);
    CHECK(adapters[3].addresses.empty());
    CHECK_FALSE(hasUsableAddress(adapters[3]));
}

TEST_CASE("adapter friendly names keep their non-ASCII characters")
{
    AdapterListBuilder list;
    list.adapter(L"\u041f\u043e\u0434\u043a\u043b\u044e\u0447\u0435\u043d\u0438\u0435 VPN", IfOperStatusUp);
    list.adapter(L"Verbindung \u00fcber Ethernet", IfOperStatusDormant);
    const std::vector<NetworkAdapter> adapters = adaptersFromList(list.first());
    REQUIRE(adapters.size() == 2);
    CHECK(adapters[0].friendlyName == "Подключение VPN");
    CHECK(adapters[0].isUp);
    CHECK(adapters[1].friendlyName == "Verbindung über Ethernet");
    CHECK_FALSE(adapters[1].isUp); // only "up" counts as operational
}

TEST_CASE("adapter kinds come from the interface type and the hardware address")
{
    AdapterListBuilder list;
    list.adapter(L"Ethernet", IfOperStatusUp, IF_TYPE_ETHERNET_CSMACD, 6);
    list.adapter(L"Wi-Fi", IfOperStatusUp, IF_TYPE_IEEE80211, 6);
    list.adapter(L"Cellular", IfOperStatusUp, 243, 0);
    list.adapter(L"WireGuard Tunnel", IfOperStatusUp, IF_TYPE_PROP_VIRTUAL, 0);
    list.adapter(L"TAP-Windows Adapter V9", IfOperStatusUp, IF_TYPE_ETHERNET_CSMACD, 6);
    list.adapter(L"Local Area Connection (PPTP)", IfOperStatusUp, IF_TYPE_PPP, 0);
    list.adapter(L"Loopback Pseudo-Interface 1", IfOperStatusUp, IF_TYPE_SOFTWARE_LOOPBACK, 0);
    list.adapter(L"Bluetooth PAN", IfOperStatusUp, IF_TYPE_PROP_VIRTUAL, 6);
    const std::vector<NetworkAdapter> a = adaptersFromList(list.first());
    REQUIRE(a.size() == 8);
    CHECK(a[0].kind == AdapterKind::Ethernet);
    CHECK(a[1].kind == AdapterKind::Wifi);
    CHECK(a[2].kind == AdapterKind::Mobile);
    CHECK(a[3].kind == AdapterKind::Tunnel);
    CHECK(a[4].kind == AdapterKind::Ethernet); // an emulated NIC: the VPN test goes by its name instead
    CHECK(a[5].kind == AdapterKind::Tunnel);
    CHECK(a[6].kind == AdapterKind::Loopback);
    CHECK(a[7].kind == AdapterKind::Other);
}

TEST_CASE("the connection is carried by the gateway adapter, else the first one with a usable address")
{
    SUBCASE("nothing up with a usable address is no connection")
    {
        AdapterListBuilder list;
        list.adapter(L"Loopback", IfOperStatusUp, IF_TYPE_SOFTWARE_LOOPBACK, 0).address("127.0.0.1");
        list.adapter(L"Ethernet", IfOperStatusUp).address("169.254.3.4");
        list.adapter(L"Wi-Fi", IfOperStatusDown, IF_TYPE_IEEE80211).address("192.168.1.9").gateway("192.168.1.1");
        CHECK(decideConnection(adaptersFromList(list.first())) == ConnectionKind::None);
    }
    SUBCASE("the adapter with the default gateway wins over an earlier one")
    {
        AdapterListBuilder list;
        list.adapter(L"Ethernet", IfOperStatusUp).address("10.0.0.5");
        list.adapter(L"Wi-Fi", IfOperStatusUp, IF_TYPE_IEEE80211).address("192.168.1.9").gateway("192.168.1.1");
        const std::vector<NetworkAdapter> adapters = adaptersFromList(list.first());
        CHECK_FALSE(adapters[0].hasDefaultGateway);
        CHECK(adapters[1].hasDefaultGateway);
        CHECK(decideConnection(adapters) == ConnectionKind::Wifi);
    }
    SUBCASE("without any gateway, a LAN address still counts, in the system's order")
    {
        AdapterListBuilder list;
        list.adapter(L"Ethernet", IfOperStatusUp).address("fe80::1").address("10.0.0.5");
        list.adapter(L"Wi-Fi", IfOperStatusUp, IF_TYPE_IEEE80211).address("192.168.1.9");
        CHECK(decideConnection(adaptersFromList(list.first())) == ConnectionKind::Ethernet);
    }
    SUBCASE("a tunnel carrying the default route is reported as such")
    {
        AdapterListBuilder list;
        list.adapter(L"Ethernet", IfOperStatusUp).address("10.0.0.5");
        // An on-link default route shows as the unspecified gateway; it is still the default route.
        list.adapter(L"WireGuard Tunnel", IfOperStatusUp, IF_TYPE_PROP_VIRTUAL, 0)
            .address("10.66.0.2")
            .gateway("0.0.0.0");
        CHECK(decideConnection(adaptersFromList(list.first())) == ConnectionKind::Tunnel);
    }
}

TEST_CASE("the live adapter list is read completely (adapters are Wine's)")
{
    const std::vector<NetworkAdapter> adapters = listNetworkAdapters();
    for (const NetworkAdapter &adapter : adapters) {
        CAPTURE(adapter.friendlyName);
        for (const AdapterAddress &address : adapter.addresses)
            CHECK_FALSE(address.text.empty());
    }
}

TEST_CASE("change subscriptions are accepted, ended and made again (notifications are Wine's)")
{
    // Each destructor must cancel its subscription and return; a handle left open or a cancel that
    // waits for itself would show here as a hang or a refused second subscription.
    std::atomic<int> calls{0};
    for (int i = 0; i < 3; ++i) {
        CAPTURE(i);
        CHECK_NOTHROW(InterfaceChangeWatch([&] { calls.fetch_add(1); }));
    }
}

TEST_CASE("a throwing receiver cannot unwind into the system's thread")
{
    HANDLE called = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    REQUIRE(called != nullptr);
    bool initialCallArrived = false;
    {
        InterfaceChangeWatch watch(
            [&] {
                SetEvent(called);
                throw std::runtime_error("receiver failed");
            },
            true);
        // The initial call is Wine's to make; when it comes, the exception must have been contained.
        initialCallArrived = WaitForSingleObject(called, 5000) == WAIT_OBJECT_0;
    }
    const std::string outcome =
        initialCallArrived ? "initial change call arrived" : "no initial change call from this Wine";
    MESSAGE(outcome);
    CloseHandle(called);
}

TEST_CASE("keep-alive probes are switched on for a socket, and a socket that is none is refused")
{
    WSADATA data{};
    REQUIRE(WSAStartup(MAKEWORD(2, 2), &data) == 0);
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    REQUIRE(socket != INVALID_SOCKET);
    CHECK_NOTHROW(setTcpKeepAlive(static_cast<std::uintptr_t>(socket), 30000, 10000));
    BOOL on = FALSE;
    int size = sizeof on;
    REQUIRE(getsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<char *>(&on), &size) == 0);
    CHECK(on == TRUE);
    closesocket(socket);
    CHECK_THROWS_AS(setTcpKeepAlive(static_cast<std::uintptr_t>(INVALID_SOCKET), 30000, 10000), NativeError);
    WSACleanup();
}
