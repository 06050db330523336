/*
 * Lists network adapters for the platform layer by copying native records into Qt-typed ones. Each
 * list() call asks the native layer again and keeps nothing, so a result is a snapshot that does
 * not follow later changes.
 */
#include "platform/network_interfaces.h"

#include "platform/platform_error.h"
#include "platform/windows/native/native_error.h"
#include "platform/windows/native/network_adapters.h"
#include "platform/windows/native_text.h"

namespace corvane::platform {

using namespace windows_impl;

namespace {

// GetAdaptersAddresses: adapters by their friendly names ("Ethernet 2", "WireGuard Tunnel"), which is
// what the VPN test matches against.
class WindowsNetworkInterfaces : public NetworkInterfaces
{
public:
    std::vector<NetworkInterfaceInfo> list() override
    {
        std::vector<native::NetworkAdapter> adapters;
        try {
            adapters = native::listNetworkAdapters();
        } catch (const native::NativeError &e) {
            // Never returns, so a failed listing reaches the caller as a PlatformError and not as
            // an empty list.
            rethrowAs(e);
        }
        std::vector<NetworkInterfaceInfo> out;
        out.reserve(adapters.size());
        // No adapter is filtered out: one that is down keeps its entry with isUp false, and one
        // without addresses gets an empty address list.
        for (const native::NetworkAdapter &adapter : adapters) {
            NetworkInterfaceInfo info;
            info.name = fromNative(adapter.friendlyName);
            info.description = fromNative(adapter.description);
            info.isUp = adapter.isUp;
            for (const native::AdapterAddress &address : adapter.addresses)
                info.addresses.push_back(
                    InterfaceAddress{fromNative(address.text), address.isLoopback, address.isLinkLocal});
            out.push_back(std::move(info));
        }
        return out;
    }
};

} // namespace

std::unique_ptr<NetworkInterfaces> createNetworkInterfaces()
{
    return std::make_unique<WindowsNetworkInterfaces>();
}

} // namespace corvane::platform
