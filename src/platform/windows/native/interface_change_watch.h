#pragma once

#include <functional>
#include <memory>

namespace corvane::platform::native {

// Calls `onChange` whenever Windows reports that an IP interface was added, removed or changed
// (NotifyIpInterfaceChange, IPv4 and IPv6). The call comes on a system thread: the receiver must hand
// it over to its own thread and return quickly. An exception thrown by `onChange` is swallowed there,
// as it cannot cross into the system's thread pool.
//
// Destroying the watch unsubscribes and waits for a call that is running, so `onChange` is never
// called after the destructor returns. Never destroy it from inside `onChange` (that would wait for
// itself).
class InterfaceChangeWatch
{
public:
    // Throws NativeError when the subscription is refused. With `initialCall`, Windows calls once
    // right away, which tells that the subscription works.
    explicit InterfaceChangeWatch(std::function<void()> onChange, bool initialCall = false);
    ~InterfaceChangeWatch();

    InterfaceChangeWatch(const InterfaceChangeWatch &) = delete;
    InterfaceChangeWatch &operator=(const InterfaceChangeWatch &) = delete;

    struct State; // what the system's callback sees; defined in the source

private:
    std::unique_ptr<State> m_state;
};

} // namespace corvane::platform::native
