#pragma once

#include "core/streams/value_stream.h"
#include "platform/system_resume_observer.h"

#include <functional>
#include <map>
#include <memory>

namespace corvane {

// The process-wide view of wake-ups from sleep: whoever holds a long-lived connection listens and
// replaces it. A wake-up is an event, not a state, so nothing is replayed to a new listener.
class SystemResumeManager
{
public:
    // Watches through the given observer (tests pass a scripted one, or none).
    explicit SystemResumeManager(std::unique_ptr<platform::SystemResumeObserver> observer);
    // Watches through the operating system's observer.
    static std::shared_ptr<SystemResumeManager> create();
    ~SystemResumeManager();
    SystemResumeManager(const SystemResumeManager &) = delete;
    SystemResumeManager &operator=(const SystemResumeManager &) = delete;

    Subscription onResumed(std::function<void()> listener);

    // What the observer calls on a wake-up.
    void notifyResumed();

private:
    using Listeners = std::map<int, std::function<void()>>;

    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
    int m_nextId = 0;
    std::unique_ptr<platform::SystemResumeObserver> m_observer;
};

} // namespace corvane
