/*
 * Implements the real clock with one QTimer per scheduled call, kept in a table by handle. A timer
 * leaves the table either when it fires or when it is unscheduled, so each callback runs at most
 * once.
 */
#include "ui_kit/popups/timer_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace corvane::ui {

TimerClock &TimerClock::system()
{
    // Owned by the application object so its timers go with the event loop they belong to.
    static QPointer<SystemTimerClock> clock;
    // The QPointer turns null when the application object deletes the clock, so a later call
    // creates a new one.
    if (!clock)
        clock = new SystemTimerClock(QCoreApplication::instance());
    return *clock;
}

SystemTimerClock::SystemTimerClock(QObject *parent)
    : QObject(parent)
{
}

qint64 SystemTimerClock::nowMs() const
{
    return QDeadlineTimer::current().deadline();
}

int SystemTimerClock::schedule(qint64 delayMs, std::function<void()> fire)
{
    const int handle = ++m_next;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, handle, fire = std::move(fire)] {
        // Taken out before the callback runs, so unscheduling this handle from inside it does
        // nothing. Deletion is deferred because the timer is still emitting.
        if (QTimer *t = m_timers.take(handle))
            t->deleteLater();
        fire();
    });
    m_timers.insert(handle, timer);
    // QTimer takes an int: negative delays become 0 and longer ones stop at about 24.8 days.
    timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
    return handle;
}

void SystemTimerClock::unschedule(int handle)
{
    if (QTimer *t = m_timers.take(handle)) {
        t->stop();
        t->deleteLater();
    }
}

} // namespace corvane::ui
