/*
 * Checks how VpnConnectionManager decides whether a VPN is up: some interface must carry a known
 * fragment in its name or description, and also an address that is neither loopback nor
 * link-local. ScriptedInterfaces supplies the listing; the tests keep a shared pointer to it, so
 * they can change the interfaces behind a manager that already exists. Every query lists the
 * interfaces again, and a listing that throws is answered with "no VPN".
 */
#include "core/async/sync_await.h"
#include "core/vpn/vpn_connection_manager.h"
#include "platform/platform_error.h"

#include <QTest>

using namespace corvane;
using platform::InterfaceAddress;
using platform::NetworkInterfaceInfo;

namespace {
class ScriptedInterfaces : public platform::NetworkInterfaces
{
public:
    std::vector<NetworkInterfaceInfo> interfaces;
    bool fail = false;
    int listings = 0;

    std::vector<NetworkInterfaceInfo> list() override
    {
        // Counted before the failure check, so a refused listing counts as well; the expected
        // total of 3 further down relies on that.
        ++listings;
        if (fail)
            throw platform::PlatformError(QStringLiteral("interfaces: refused"));
        return interfaces;
    }
};

const InterfaceAddress publicV4{QStringLiteral("10.8.0.2"), false, false};
const InterfaceAddress linkLocalV4{QStringLiteral("169.254.10.3"), false, true};
const InterfaceAddress linkLocalV6{QStringLiteral("fe80::1"), false, true};
const InterfaceAddress loopbackV4{QStringLiteral("127.0.0.1"), true, false};
const InterfaceAddress globalV6{QStringLiteral("2001:db8::5"), false, false};
} // namespace

// Lets the vector travel through Qt Test's data columns. The macro has to stand at global scope,
// ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::vector<InterfaceAddress>)

class TestVpnConnectionManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interfaceNameTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::vector<InterfaceAddress>>("addresses");
        QTest::addColumn<bool>("vpn");

        // Qt Test stores a streamed character literal as a QString, so it fits the QString column.
        // This row has a usable address but no fragment in its name.
        QTest::newRow("Ethernet 2") << "Ethernet 2" << std::vector{publicV4} << false;
        QTest::newRow("WireGuard Tunnel") << "WireGuard Tunnel" << std::vector{publicV4} << true;
        QTest::newRow("TAP-Windows Adapter V9 (tap)") << "TAP-Windows Adapter V9" << std::vector{publicV4} << true;
        QTest::newRow("Local Area Connection (PPTP)")
            << "Local Area Connection (PPTP)" << std::vector{publicV4} << true;
        // A usable IPv6 address is enough by itself; no IPv4 address is required.
        QTest::newRow("tun0 with IPv6 only") << "tun0" << std::vector{globalV6} << true;
        QTest::newRow("VPN adapter, link-local only")
            << "OpenVPN Data Channel Offload" << std::vector{linkLocalV4, linkLocalV6} << false;
        QTest::newRow("VPN adapter, no address") << "wg0" << std::vector<InterfaceAddress>{} << false;
        // "tunnel-lo" contains "tun", so the name matches and only the loopback address keeps the
        // answer at no.
        QTest::newRow("loopback named like a tunnel") << "tunnel-lo" << std::vector{loopbackV4} << false;
        // One usable address is enough, even when a link-local one is listed before it.
        QTest::newRow("link-local plus public") << "SoftEther VPN Client" << std::vector{linkLocalV6, publicV4} << true;
        QTest::newRow("Wi-Fi") << "Wi-Fi" << std::vector{publicV4, linkLocalV6} << false;
    }

    void interfaceNameTable()
    {
        QFETCH(QString, name);
        QFETCH(std::vector<InterfaceAddress>, addresses);
        QFETCH(bool, vpn);

        auto interfaces = std::make_shared<ScriptedInterfaces>();
        // An ordinary loopback interface comes first, so the manager has to look past the first
        // entry to find the one under test.
        interfaces->interfaces = {NetworkInterfaceInfo{QStringLiteral("lo"), true, {loopbackV4}, {}},
                                  NetworkInterfaceInfo{name, true, addresses, {}}};
        VpnConnectionManager manager(interfaces);
        QCOMPARE(syncAwait(manager.isVpnActive()), vpn);
    }

    // A WireGuard tunnel's adapter is named after the tunnel; what it is shows in its description
    // (Windows) or the kernel's kind of link (Linux), judged by the same fragments.
    void descriptionTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("vpn");
        // "office" contains no fragment, so only the description can turn the answer to yes.
        QTest::newRow("Windows WireGuard tunnel") << "office"
                                                  << "WireGuard Tunnel" << true;
        QTest::newRow("Windows OpenVPN adapter") << "Ethernet 3"
                                                 << "TAP-Windows Adapter V9" << true;
        QTest::newRow("Windows network card") << "Ethernet"
                                              << "Intel(R) Ethernet Connection I219-V" << false;
        QTest::newRow("Linux wireguard link") << "office"
                                              << "wireguard" << true;
        QTest::newRow("Linux tun link") << "corp"
                                        << "tun" << true;
        QTest::newRow("Linux bridge") << "br-lan"
                                      << "bridge" << false;
        QTest::newRow("Linux hardware") << "enp3s0"
                                        << "" << false;
    }
    void descriptionTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, vpn);
        auto interfaces = std::make_shared<ScriptedInterfaces>();
        // The address is usable in every row, which leaves the name and the description to decide.
        interfaces->interfaces = {NetworkInterfaceInfo{name, true, {publicV4}, description}};
        VpnConnectionManager manager(interfaces);
        QCOMPARE(syncAwait(manager.isVpnActive()), vpn);
    }

    void everyQueryListsAnewAndFailuresAnswerNo()
    {
        auto interfaces = std::make_shared<ScriptedInterfaces>();
        VpnConnectionManager manager(interfaces);
        QCOMPARE(syncAwait(manager.isVpnActive()), false);

        // Replaces the list behind the same manager: an answer remembered from the first query
        // would still be no.
        interfaces->interfaces = {NetworkInterfaceInfo{QStringLiteral("ppp0"), true, {publicV4}, {}}};
        QCOMPARE(syncAwait(manager.isVpnActive()), true);

        // ppp0 is still in the list, so the no that follows comes from the failed listing and not
        // from a lack of interfaces.
        interfaces->fail = true;
        QCOMPARE(syncAwait(manager.isVpnActive()), false);
        QCOMPARE(interfaces->listings, 3);
    }

    void fragmentsAreTheTenKnownOnes()
    {
        QStringList fragments;
        for (const QLatin1String &f : VpnConnectionManager::vpnInterfaceNames())
            fragments << QString(f);
        // The comparison covers order as well as content, so adding, removing or moving a fragment
        // means changing this list too.
        QCOMPARE(fragments, QStringList({"tun", "ppp", "pptp", "tap", "l2tp", "ipsec", "vpn", "wireguard", "openvpn",
                                         "softether"}));
    }
};

QTEST_GUILESS_MAIN(TestVpnConnectionManager)
#include "test_vpn_connection_manager.moc"
