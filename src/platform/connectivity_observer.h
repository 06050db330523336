#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace corvane::platform {

// The computer's kind of network connection, as the operating system shows it.
//
// `none` means: no network interface is up and running while carrying at least one address
// (IPv4 or IPv6) that is neither loopback (127.0.0.0/8, ::1) nor link-local (169.254.0.0/16,
// fe80::/10). A default route is not required: a computer on a LAN without a gateway still has a
// network. Any other state is one of the other kinds, which name the interface that carries the
// connection: the interface of the default route when it qualifies, otherwise the first
// qualifying interface in the system's order.
//
// `vpn` is reported only when that interface itself is a tunnel (point-to-point without a
// hardware address); whether a VPN is active beside another connection is not this observer's
// business.
enum class ConnectivityKind {
    none,
    ethernet,
    wifi,
    mobile,
    vpn,
    other,
};

// What an observer compares between two moments.
struct ConnectivityReading
{
    ConnectivityKind kind = ConnectivityKind::none;
    QStringList carriers; // the interfaces up and running with a usable address, by name, sorted

    bool operator==(const ConnectivityReading &) const = default;
};

// Watches the computer's connectivity. Implementations are event driven (the operating system
// tells them about changes); none polls.
//
// Contract for every implementation:
// - `current()` answers the state right now, synchronously, without touching the network.
// - `start(handler)` begins watching. The handler is called on the thread that called `start`
//   (the UI thread), from its event loop, once for each change of the reading below: of the kind,
//   or of the interfaces that carry traffic (a VPN adapter coming or going beside the main
//   connection gives a report with an unchanged kind). Never twice for one reading, and never from
//   inside `start` itself. A burst of system events (an interface going down takes its addresses
//   and routes with it) gives one report.
// - `start` is called at most once. Destroying the observer stops the reports at once; the
//   handler is not called afterwards.
// - When watching cannot be set up (no permission, an old system), `start` logs why and the
//   observer keeps answering `current()`; it never throws.
class ConnectivityObserver
{
public:
    using ChangeHandler = std::function<void(ConnectivityKind)>;

    virtual ~ConnectivityObserver() = default;

    virtual ConnectivityKind current() = 0;
    virtual void start(ChangeHandler onChange) = 0;
};

// The implementation for the operating system the program was built for.
std::unique_ptr<ConnectivityObserver> createConnectivityObserver();

} // namespace corvane::platform
