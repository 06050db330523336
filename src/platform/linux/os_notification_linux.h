#pragma once

#include "platform/os_notification.h"

#include <QDBusConnection>

namespace corvane::platform::linux_impl {

// Notifications through org.freedesktop.Notifications on the session bus. A missing notification
// service is logged once; it never stops the program.
class LinuxOsNotification : public OsNotification
{
public:
    explicit LinuxOsNotification(QDBusConnection bus = QDBusConnection::sessionBus());

    void init(const QString &applicationName) override;
    void show(const QString &title, const QString &body) override;

private:
    QDBusConnection m_bus;
    QString m_applicationName;
    bool m_initialised = false;
    std::shared_ptr<bool> m_reportedFailure = std::make_shared<bool>(false);
};

} // namespace corvane::platform::linux_impl
