/*
 * Counts a duration down across pauses by banking the elapsed time in m_countedMs and scheduling
 * one clock alarm for the rest, with a non-zero m_alarm meaning running.
 */
#include "ui_kit/popups/pausable_timer.h"

#include "ui_kit/popups/timer_clock.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace corvane::ui {

PausableTimer::PausableTimer(int durationMs, std::function<void()> action, TimerClock &clock, QObject *parent)
    : QObject(parent)
    , m_durationMs(durationMs)
    , m_action(std::move(action))
    , m_clock(clock)
{
}

PausableTimer::~PausableTimer()
{
    if (m_alarm)
        m_clock.unschedule(m_alarm);
}

void PausableTimer::start()
{
    if (m_cancelled || m_fired || m_alarm)
        return;
    m_startedAt = m_clock.nowMs();
    QPointer<PausableTimer> self(this);
    m_alarm = m_clock.schedule(remainingMs(), [self] {
        if (self)
            self->fire();
    });
}

void PausableTimer::pause()
{
    if (!m_alarm)
        return;
    m_clock.unschedule(std::exchange(m_alarm, 0));
    // With a duration of 5000, 2000 banked and 1500 since the last start, 3500 stays banked; a
    // late pause is capped at the duration.
    m_countedMs = std::min<qint64>(m_durationMs, m_countedMs + m_clock.nowMs() - m_startedAt);
}

void PausableTimer::cancel()
{
    pause();
    m_cancelled = true;
}

qint64 PausableTimer::remainingMs() const
{
    qint64 counted = m_countedMs;
    if (m_alarm)
        counted += m_clock.nowMs() - m_startedAt;
    return std::max<qint64>(0, m_durationMs - counted);
}

void PausableTimer::fire()
{
    // Cleared before the action runs, so that a cancel or deletion from inside it does not
    // unschedule an alarm already spent.
    m_alarm = 0;
    m_countedMs = m_durationMs;
    m_fired = true;
    // The action may delete this timer: nothing may follow it.
    if (auto action = std::exchange(m_action, {}))
        action();
}

} // namespace corvane::ui
