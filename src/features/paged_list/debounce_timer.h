#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace corvane {

// One pending action at a time: starting again cancels the one still waiting, so a burst of
// requests yields one action, the last.
class DebounceTimer
{
public:
    static constexpr int defaultDelayMs = 300;

    explicit DebounceTimer(int delayMs = defaultDelayMs);
    ~DebounceTimer();
    DebounceTimer(const DebounceTimer &) = delete;
    DebounceTimer &operator=(const DebounceTimer &) = delete;

    void start(std::function<void()> action);
    void cancel();
    bool isPending() const;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_action;
};

} // namespace corvane
