#pragma once

#include <QString>

#include <memory>

namespace corvane::platform {

// The operating system's own notifications (toasts): Windows a tray-icon message, Linux
// org.freedesktop.Notifications.
class OsNotification
{
public:
    virtual ~OsNotification() = default;

    // Sets the notifier up under the application's name, which the system shows as the sender.
    // Called once before show(). Throws PlatformError when the system has no notification service.
    virtual void init(const QString &applicationName) = 0;

    // Shows one notification and returns without waiting for it to be displayed or dismissed.
    // Throws PlatformError when init() has not succeeded; a refusal that the system reports later
    // is logged by the implementation, as nobody is waiting for it.
    virtual void show(const QString &title, const QString &body) = 0;
};

// The implementation for the operating system the program was built for.
std::unique_ptr<OsNotification> createOsNotification();

} // namespace corvane::platform
