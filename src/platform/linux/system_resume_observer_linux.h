#pragma once

#include "platform/system_resume_observer.h"

#include <QDBusConnection>
#include <QObject>

namespace corvane::platform::linux_impl {

// Listens to logind's org.freedesktop.login1.Manager.PrepareForSleep on the given bus (the system
// bus in the program; tests hand in a private one). The signal carries true before the sleep and
// false after the wake-up; only the latter is reported.
class SystemResumeObserverLinux : public QObject, public SystemResumeObserver
{
    Q_OBJECT

public:
    explicit SystemResumeObserverLinux(QDBusConnection bus = QDBusConnection::systemBus());
    ~SystemResumeObserverLinux() override;

    void start(ResumeHandler onResume) override;

private:
    Q_SLOT void onPrepareForSleep(bool goingToSleep);

    QDBusConnection m_bus;
    ResumeHandler m_onResume;
    bool m_connected = false;
};

} // namespace corvane::platform::linux_impl
