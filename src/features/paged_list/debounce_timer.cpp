/*
 * Holds one action and runs it from a single-shot timer once the delay passes without another
 * start.
 */
#include "features/paged_list/debounce_timer.h"

#include <QTimer>

namespace corvane {

DebounceTimer::DebounceTimer(int delayMs)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(delayMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        // The action may start the timer again.
        auto action = std::move(m_action);
        // Emptied before the call, not after it, so that an action the running one schedules is
        // not wiped.
        m_action = {};
        if (action)
            action();
    });
}

// Defined here because unique_ptr needs the complete QTimer to delete it.
DebounceTimer::~DebounceTimer() = default;

void DebounceTimer::start(std::function<void()> action)
{
    m_action = std::move(action);
    m_timer->start();
}

void DebounceTimer::cancel()
{
    m_timer->stop();
    m_action = {};
}

bool DebounceTimer::isPending() const
{
    return m_timer->isActive();
}

} // namespace corvane
