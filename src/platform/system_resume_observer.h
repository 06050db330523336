#pragma once

#include <functional>
#include <memory>

namespace corvane::platform {

// Tells when the computer wakes up from sleep or hibernation. A connection that lived across a
// sleep is usually dead (the peer gave up on it, the network changed under it) without the socket
// knowing; the wake-up is the moment to replace it rather than wait for keep-alive probes.
// Linux: logind's PrepareForSleep(false) on the system bus. Windows: the resume power broadcast.
//
// Contract: `start(handler)` is called at most once, on the UI thread; the handler is called from
// its event loop, once per wake-up, never from inside `start`. Destroying the observer stops the
// reports at once. When the system offers no such signal (no system bus), `start` logs it once and
// the observer stays silent; it never throws.
class SystemResumeObserver
{
public:
    using ResumeHandler = std::function<void()>;

    virtual ~SystemResumeObserver() = default;
    virtual void start(ResumeHandler onResume) = 0;
};

// The implementation for the operating system the program was built for.
std::unique_ptr<SystemResumeObserver> createSystemResumeObserver();

} // namespace corvane::platform
