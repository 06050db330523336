#pragma once

#include "platform/connectivity_observer.h"

#include <QString>

#include <vector>

namespace corvane::platform::linux_impl {

// What the decision needs to know about one interface, read from the kernel at one moment.
struct InterfaceSnapshot
{
    QString name;
    bool upAndRunning = false;
    bool hasUsableAddress = false; // an address neither loopback nor link-local
    bool carriesDefaultRoute = false;
    ConnectivityKind kind = ConnectivityKind::other; // what the interface is, were it the carrier
};

// The rule documented on ConnectivityKind, applied to a snapshot in the system's order.
ConnectivityKind decideConnectivity(const std::vector<InterfaceSnapshot> &interfaces);

// Reads the interfaces, their addresses and the default routes from the kernel.
std::vector<InterfaceSnapshot> readInterfaces();

// The kind and the carrying interfaces of one snapshot.
ConnectivityReading readingOf(const std::vector<InterfaceSnapshot> &interfaces);

} // namespace corvane::platform::linux_impl
