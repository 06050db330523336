#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QTimer;

namespace corvane::ui {

// Where popup lifetimes take their time from. The application uses the system clock; a test hands
// the stack a clock it moves by hand, so lifetimes are checked without waiting for them.
class TimerClock
{
public:
    virtual ~TimerClock() = default;

    virtual qint64 nowMs() const = 0;
    // Runs `fire` once, `delayMs` from now, unless unscheduled first. Answers a handle for that.
    virtual int schedule(qint64 delayMs, std::function<void()> fire) = 0;
    virtual void unschedule(int handle) = 0;

    // The real clock of the running application.
    static TimerClock &system();
};

// The real clock: monotonic time and one single-shot timer per scheduled call.
class SystemTimerClock : public QObject, public TimerClock
{
    Q_OBJECT

public:
    explicit SystemTimerClock(QObject *parent = nullptr);

    qint64 nowMs() const override;
    int schedule(qint64 delayMs, std::function<void()> fire) override;
    void unschedule(int handle) override;

private:
    QHash<int, QTimer *> m_timers;
    int m_next = 0;
};

} // namespace corvane::ui
