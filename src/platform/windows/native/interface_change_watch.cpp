#include "interface_change_watch.h"

#include "native_error.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <ws2ipdef.h>

#include <iphlpapi.h>
#include <netioapi.h>

namespace corvane::platform::native {

struct InterfaceChangeWatch::State
{
    std::function<void()> onChange;
    HANDLE handle = nullptr;
};

namespace {

void WINAPI interfaceChanged(PVOID context, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE)
{
    auto *state = static_cast<InterfaceChangeWatch::State *>(context);
    try {
        if (state && state->onChange)
            state->onChange();
    } catch (...) {
        // Nothing may unwind into the system's thread; the next change is reported anyway.
    }
}

} // namespace

InterfaceChangeWatch::InterfaceChangeWatch(std::function<void()> onChange, bool initialCall)
    : m_state(std::make_unique<State>())
{
    m_state->onChange = std::move(onChange);
    const DWORD status = NotifyIpInterfaceChange(AF_UNSPEC, &interfaceChanged, m_state.get(),
                                                 initialCall ? TRUE : FALSE, &m_state->handle);
    if (status != NO_ERROR)
        throwWin32Error("Subscribing to network changes (NotifyIpInterfaceChange)", status);
}

InterfaceChangeWatch::~InterfaceChangeWatch()
{
    // CancelMibChangeNotify2 returns only when no callback runs any more, so the state can go after it.
    if (m_state && m_state->handle)
        CancelMibChangeNotify2(m_state->handle);
}

} // namespace corvane::platform::native
