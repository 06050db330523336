#include "platform/system_resume_observer.h"

#include "platform/windows/native/power_broadcast.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSystemResume, "corvane.platform.resume")

namespace corvane::platform {

namespace {

// Windows broadcasts the power message to every top-level window; the program's windows are
// Qt's, so a native event filter sees it.
class SystemResumeObserverWindows : public SystemResumeObserver, public QAbstractNativeEventFilter
{
public:
    ~SystemResumeObserverWindows() override
    {
        if (m_installed && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    void start(ResumeHandler onResume) override
    {
        m_onResume = std::move(onResume);
        if (!QCoreApplication::instance()) {
            qCInfo(lcSystemResume) << "no application object: a wake-up from sleep is not noticed";
            return;
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_installed = true;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG" || !native::isResumeBroadcast(message))
            return false;
        // Every top-level window receives its own copy of the broadcast: one report per wake-up.
        if (m_reportPending)
            return false;
        m_reportPending = true;
        // Reported from the event loop, never from inside the window procedure.
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            m_reportPending = false;
            qCInfo(lcSystemResume) << "the computer woke up from sleep";
            if (m_onResume)
                m_onResume();
        });
        return false;
    }

private:
    ResumeHandler m_onResume;
    bool m_installed = false;
    bool m_reportPending = false;
};

} // namespace

std::unique_ptr<SystemResumeObserver> createSystemResumeObserver()
{
    return std::make_unique<SystemResumeObserverWindows>();
}

} // namespace corvane::platform
