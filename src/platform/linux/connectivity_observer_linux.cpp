/*
 * Works out what kind of network connection the computer has and reports when it changes.
 * readInterfaces() folds the kernel's address list and default routes into one snapshot per
 * interface; decideConnectivity() and readingOf() reduce the snapshots to a kind and a list of
 * carriers without asking the system again. The observer uses rtnetlink messages only as a
 * wake-up: their content is thrown away, the state is read afresh and compared with the last
 * reading, and only a difference reaches the handler. Notifier and timer need a running Qt event
 * loop.
 */
#include "platform/linux/connectivity_observer_linux.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcConnectivity, "corvane.platform.connectivity")

namespace corvane::platform {

namespace linux_impl {

namespace {

bool isUsable(const sockaddr *addr)
{
    if (!addr)
        return false;
    if (addr->sa_family == AF_INET) {
        const quint32 ip = ntohl(reinterpret_cast<const sockaddr_in *>(addr)->sin_addr.s_addr);
        const bool loopback = (ip >> 24) == 127;
        const bool linkLocal = (ip >> 16) == 0xA9FE; // 169.254.0.0/16
        return !loopback && !linkLocal && ip != 0;
    }
    if (addr->sa_family == AF_INET6) {
        const in6_addr &a = reinterpret_cast<const sockaddr_in6 *>(addr)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_LINKLOCAL(&a) || IN6_IS_ADDR_UNSPECIFIED(&a))
            return false;
        return true;
    }
    return false;
}

QByteArray readSysFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed();
}

// `hardwareType` is the ARPHRD type the kernel gave with the link (-1 when unknown).
ConnectivityKind kindOf(const QString &name, int hardwareType)
{
    const QString base = QStringLiteral("/sys/class/net/") + name;
    // This comes before the hardware type because Wi-Fi interfaces commonly report ARPHRD_ETHER
    // too and would pass as wired.
    if (QFileInfo::exists(base + QStringLiteral("/wireless")) || QFileInfo::exists(base + QStringLiteral("/phy80211")))
        return ConnectivityKind::wifi;
    // Predictable interface names start with "ww" for mobile broadband. Such a modem can report
    // ARPHRD_NONE, which the switch below would take for a VPN.
    if (name.startsWith(QLatin1String("ww")))
        return ConnectivityKind::mobile;
    bool ok = hardwareType >= 0;
    const int type = ok ? hardwareType : readSysFile(base + QStringLiteral("/type")).toInt(&ok);
    if (!ok)
        return ConnectivityKind::other;
    switch (type) {
    case ARPHRD_ETHER:
        // TAP devices look like Ethernet by type; the tun_flags file gives them away as virtual.
        return QFileInfo::exists(base + QStringLiteral("/tun_flags")) ? ConnectivityKind::vpn
                                                                      : ConnectivityKind::ethernet;
    case ARPHRD_NONE:
    case ARPHRD_TUNNEL:
    case ARPHRD_TUNNEL6:
    case ARPHRD_PPP:
        return ConnectivityKind::vpn;
    default:
        return ConnectivityKind::other;
    }
}

// Interfaces that carry an IPv4 or IPv6 default route, from the kernel's route tables.
QStringList defaultRouteInterfaces()
{
    QStringList names;
    QFile v4(QStringLiteral("/proc/net/route"));
    if (v4.open(QIODevice::ReadOnly)) {
        v4.readLine(); // heading
        while (!v4.atEnd()) {
            const QList<QByteArray> cols = v4.readLine().simplified().split(' ');
            // Iface Destination Gateway Flags … Mask
            if (cols.size() >= 8 && cols[1] == "00000000" && cols[7] == "00000000")
                names << QString::fromLatin1(cols[0]);
        }
    }
    QFile v6(QStringLiteral("/proc/net/ipv6_route"));
    if (v6.open(QIODevice::ReadOnly)) {
        while (!v6.atEnd()) {
            // The kernel can list an unreachable default route on lo, which leads nowhere and is
            // left out.
            const QList<QByteArray> cols = v6.readLine().simplified().split(' ');
            // dest prefixlen src srcprefix nexthop metric refcnt use flags iface
            if (cols.size() >= 10 && cols[0] == QByteArray(32, '0') && cols[1] == "00" && cols[9] != "lo")
                names << QString::fromLatin1(cols[9]);
        }
    }
    return names;
}

} // namespace

ConnectivityKind decideConnectivity(const std::vector<InterfaceSnapshot> &interfaces)
{
    // The first usable interface is only the fallback. With a usable eth0 that has no default
    // route, followed by a usable wlan0 that has one, the answer is the kind of wlan0; if neither
    // has one, it is the kind of eth0.
    const InterfaceSnapshot *first = nullptr;
    for (const auto &i : interfaces) {
        if (!i.upAndRunning || !i.hasUsableAddress)
            continue;
        if (i.carriesDefaultRoute)
            return i.kind;
        if (!first)
            first = &i;
    }
    return first ? first->kind : ConnectivityKind::none;
}

ConnectivityReading readingOf(const std::vector<InterfaceSnapshot> &interfaces)
{
    ConnectivityReading reading;
    reading.kind = decideConnectivity(interfaces);
    for (const InterfaceSnapshot &i : interfaces) {
        if (i.upAndRunning && i.hasUsableAddress)
            reading.carriers << i.name;
    }
    // Sorted so that the same interfaces, listed by the kernel in another order, give the same
    // list.
    reading.carriers.sort();
    return reading;
}

std::vector<InterfaceSnapshot> readInterfaces()
{
    std::vector<InterfaceSnapshot> out;
    // Runs parallel to out: the same index means the same interface, so both must grow together.
    std::vector<int> hardwareTypes;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) {
        qCWarning(lcConnectivity) << "cannot list the network interfaces:" << std::strerror(errno);
        return out;
    }
    const QStringList withDefaultRoute = defaultRouteInterfaces();
    // getifaddrs() gives an entry per address, so one interface can turn up several times; its
    // entries are merged by name.
    for (ifaddrs *it = list; it; it = it->ifa_next) {
        if (!it->ifa_name)
            continue;
        const QString name = QString::fromLocal8Bit(it->ifa_name);
        auto found = std::find_if(out.begin(), out.end(), [&](const auto &s) { return s.name == name; });
        if (found == out.end()) {
            InterfaceSnapshot s;
            s.name = name;
            s.carriesDefaultRoute = withDefaultRoute.contains(name);
            out.push_back(s);
            hardwareTypes.push_back(-1);
            // push_back() may have moved the elements, so the old iterator cannot be used any
            // more.
            found = out.end() - 1;
        }
        if (it->ifa_addr && it->ifa_addr->sa_family == AF_PACKET)
            hardwareTypes[found - out.begin()] = reinterpret_cast<const sockaddr_ll *>(it->ifa_addr)->sll_hatype;
        const bool loopbackIf = it->ifa_flags & IFF_LOOPBACK;
        const bool up = (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) && !loopbackIf;
        found->upAndRunning = found->upAndRunning || up;
        found->hasUsableAddress = found->hasUsableAddress || (!loopbackIf && isUsable(it->ifa_addr));
    }
    freeifaddrs(list);
    // The kind is looked up only after the loop, when the hardware type and all addresses have
    // been gathered. Interfaces that are not usable keep the default kind, which
    // decideConnectivity() does not look at.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].upAndRunning && out[i].hasUsableAddress)
            out[i].kind = kindOf(out[i].name, hardwareTypes[i]);
    }
    return out;
}

namespace {

// The kernel announces every change of links, addresses and routes on an rtnetlink socket; a
// socket notifier wakes us, we drain the socket, and one zero-delay timer folds the burst of
// messages a single change produces into one re-reading of the state.
class RtnetlinkConnectivityObserver : public ConnectivityObserver
{
public:
    ~RtnetlinkConnectivityObserver() override
    {
        // The notifier must stop watching the descriptor before it is closed.
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    ConnectivityKind current() override { return decideConnectivity(readInterfaces()); }

    void start(ChangeHandler onChange) override
    {
        // A second call while listening is ignored. After a failed start m_fd is negative again,
        // so another attempt is possible.
        if (m_fd >= 0 || !onChange)
            return;
        m_handler = std::move(onChange);
        // The state at the start is only the baseline for later comparison; the handler is not
        // called for it.
        m_last = readingOf(readInterfaces());
        m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
        if (m_fd < 0) {
            qCWarning(lcConnectivity) << "connectivity changes will not be seen: no netlink socket:"
                                      << std::strerror(errno);
            return;
        }
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            qCWarning(lcConnectivity) << "connectivity changes will not be seen: netlink bind failed:"
                                      << std::strerror(errno);
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_settle.setSingleShot(true);
        m_settle.setInterval(0);
        QObject::connect(&m_settle, &QTimer::timeout, &m_context, [this] { reread(); });
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_context, [this] { drain(); });
    }

private:
    void drain()
    {
        char buffer[8192];
        // The socket is non-blocking, so recv() fails once the queue is empty and the loop ends;
        // on a blocking socket it would hang here. Messages are not parsed, so one cut off by the
        // buffer size does not matter.
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0)
                continue;
            // ENOBUFS: the kernel dropped messages; re-reading the whole state covers them.
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        // Starting a timer that is already running restarts it, so several wake-ups in a row still
        // lead to one timeout.
        m_settle.start();
    }

    void reread()
    {
        ConnectivityReading now = readingOf(readInterfaces());
        // The whole reading is compared, not the kind alone; a burst that leaves it equal calls
        // nobody.
        if (now == m_last)
            return;
        m_last = std::move(now);
        m_handler(m_last.kind);
    }

    int m_fd = -1;
    ConnectivityReading m_last;
    ChangeHandler m_handler;
    QObject m_context;
    QTimer m_settle;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace

} // namespace linux_impl

std::unique_ptr<ConnectivityObserver> createConnectivityObserver()
{
    return std::make_unique<linux_impl::RtnetlinkConnectivityObserver>();
}

} // namespace corvane::platform
