#pragma once

#include <QObject>

#include <functional>

namespace corvane::ui {

class TimerClock;

// A countdown that can be paused: start begins or resumes it with the time still left, pause keeps
// the time counted so far, cancel stops it for good. The action runs once, when the countdown
// reaches zero.
class PausableTimer : public QObject
{
    Q_OBJECT

public:
    PausableTimer(int durationMs, std::function<void()> action, TimerClock &clock, QObject *parent = nullptr);
    ~PausableTimer() override;

    void start();
    void pause();
    void cancel();

    bool isRunning() const { return m_alarm != 0; }
    bool isCancelled() const { return m_cancelled; }
    qint64 remainingMs() const;

private:
    void fire();

    int m_durationMs;
    std::function<void()> m_action;
    TimerClock &m_clock;
    qint64 m_countedMs = 0;
    qint64 m_startedAt = 0;
    int m_alarm = 0;
    bool m_cancelled = false;
    bool m_fired = false;
};

} // namespace corvane::ui
