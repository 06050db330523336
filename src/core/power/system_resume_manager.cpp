#include "core/power/system_resume_manager.h"

#include <vector>

namespace corvane {

SystemResumeManager::SystemResumeManager(std::unique_ptr<platform::SystemResumeObserver> observer)
    : m_observer(std::move(observer))
{
    // The observer is owned here and stops reporting when destroyed, so `this` outlives every call.
    if (m_observer)
        m_observer->start([this] { notifyResumed(); });
}

std::shared_ptr<SystemResumeManager> SystemResumeManager::create()
{
    return std::make_shared<SystemResumeManager>(platform::createSystemResumeObserver());
}

SystemResumeManager::~SystemResumeManager() = default;

Subscription SystemResumeManager::onResumed(std::function<void()> listener)
{
    const int id = m_nextId++;
    m_listeners->emplace(id, std::move(listener));
    return Subscription([weak = std::weak_ptr<Listeners>(m_listeners), id] {
        if (auto listeners = weak.lock())
            listeners->erase(id);
    });
}

void SystemResumeManager::notifyResumed()
{
    // A listener may cancel itself or others while being told: each is looked up again first.
    std::vector<int> ids;
    for (const auto &[id, listener] : *m_listeners)
        ids.push_back(id);
    const std::shared_ptr<Listeners> listeners = m_listeners;
    for (const int id : ids) {
        const auto it = listeners->find(id);
        if (it == listeners->end())
            continue;
        const std::function<void()> listener = it->second;
        listener();
    }
}

} // namespace corvane
