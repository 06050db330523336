/*
 * Sends desktop notifications as asynchronous D-Bus calls. init() must have succeeded before
 * show(), which otherwise throws; from then on show() returns without waiting, and a refusal
 * reaches the log, not the caller. Each call gets a watcher that handles the reply and then
 * deletes itself, and the calls of one object share the flag that limits the warnings to one.
 */
#include "platform/linux/os_notification_linux.h"

#include "platform/platform_error.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcOsNotification, "corvane.notifications")

namespace corvane::platform {

std::unique_ptr<OsNotification> createOsNotification()
{
    return std::make_unique<linux_impl::LinuxOsNotification>();
}

} // namespace corvane::platform

namespace corvane::platform::linux_impl {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

LinuxOsNotification::LinuxOsNotification(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void LinuxOsNotification::init(const QString &applicationName)
{
    m_applicationName = applicationName;
    if (!m_bus.isConnected()) {
        const QString reason = m_bus.lastError().message();
        throw PlatformError(QStringLiteral("notifications: no session bus%1")
                                .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)));
    }
    // Set only past the connection check, so after a failed first init() show() still throws.
    m_initialised = true;
}

void LinuxOsNotification::show(const QString &title, const QString &body)
{
    if (!m_initialised)
        throw PlatformError(QStringLiteral("notifications: not initialised"));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // D-Bus matches the argument types too, hence the explicit unsigned id and signed timeout. Id
    // 0 replaces no earlier notification; -1 leaves the display time to the service.
    call << m_applicationName << quint32(0) << QString() << title << body << QStringList() << QVariantMap()
         << qint32(-1);
    // The watcher has no parent and may outlive this object, so the lambda holds its own shared
    // pointer to the flag and never uses `this`.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    // Nobody waits for the outcome: report a refusal once, so a missing service does not flood the log.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [reported = m_reportedFailure](QDBusPendingCallWatcher *w) {
                         const QDBusPendingReply<quint32> reply = *w;
                         if (reply.isError() && !*reported) {
                             *reported = true;
                             qCWarning(lcOsNotification).noquote()
                                 << "the notification service refused a notification:" << reply.error().message();
                         }
                         w->deleteLater();
                     });
}

} // namespace corvane::platform::linux_impl
