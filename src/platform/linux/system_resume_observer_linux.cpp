/*
 * Turns logind's sleep signal into a call of the handler given to start(). The constructor only
 * keeps the bus; start() stores the handler and subscribes, and the destructor undoes the
 * subscription if there was one. Without a bus or a subscription the program goes on, with a log
 * line and no wake-up reports.
 */
#include "platform/linux/system_resume_observer_linux.h"

#include <QDBusError>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSystemResume, "corvane.platform.resume")

namespace corvane::platform {

namespace linux_impl {

namespace {
const QString login1Service = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString login1Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString prepareForSleep = QStringLiteral("PrepareForSleep");
} // namespace

SystemResumeObserverLinux::SystemResumeObserverLinux(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

SystemResumeObserverLinux::~SystemResumeObserverLinux()
{
    // The arguments must equal those of the connect call in start(), or the subscription would not
    // be found.
    if (m_connected)
        m_bus.disconnect(login1Service, login1Path, login1Manager, prepareForSleep, this,
                         SLOT(onPrepareForSleep(bool)));
}

void SystemResumeObserverLinux::start(ResumeHandler onResume)
{
    // Stored before subscribing, so the slot already has its handler when the first signal comes.
    m_onResume = std::move(onResume);
    if (!m_bus.isConnected()) {
        qCInfo(lcSystemResume) << "no system bus: a wake-up from sleep will not re-establish connections at once";
        return;
    }
    // QtDBus offers only the string-based connect for bus signals. The sender is tied to logind's
    // name so no other client of the bus can fake a wake-up.
    m_connected =
        m_bus.connect(login1Service, login1Path, login1Manager, prepareForSleep, this, SLOT(onPrepareForSleep(bool)));
    if (!m_connected)
        qCInfo(lcSystemResume).noquote() << "cannot listen to logind's sleep signal:" << m_bus.lastError().message();
}

void SystemResumeObserverLinux::onPrepareForSleep(bool goingToSleep)
{
    // One sleep brings two signals: true returns here, the later false goes on to the handler.
    if (goingToSleep)
        return;
    qCInfo(lcSystemResume) << "the computer woke up from sleep";
    if (m_onResume)
        m_onResume();
}

} // namespace linux_impl

std::unique_ptr<SystemResumeObserver> createSystemResumeObserver()
{
    return std::make_unique<linux_impl::SystemResumeObserverLinux>();
}

} // namespace corvane::platform
