#include "platform/os_notification.h"

#include "platform/platform_error.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QStyle>
#include <QSystemTrayIcon>

Q_LOGGING_CATEGORY(lcOsNotification, "corvane.platform.notification")

namespace corvane::platform {

namespace {

// A notification-area icon whose balloon messages Windows 10 and 11 show as toasts, under the
// program's name. The icon stays while the notifier lives (the signed-in part of a run).
class TrayOsNotification : public OsNotification
{
public:
    void init(const QString &applicationName) override
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            throw PlatformError(QStringLiteral("OS notifications: Windows offers no notification area"));
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
        m_tray = std::make_unique<QSystemTrayIcon>(icon);
        m_tray->setToolTip(applicationName);
        m_tray->show();
    }

    void show(const QString &title, const QString &body) override
    {
        if (!m_tray)
            throw PlatformError(QStringLiteral("OS notifications: shown before init"));
        if (!QSystemTrayIcon::supportsMessages()) {
            qCWarning(lcOsNotification) << "Windows does not show notification messages here; one was dropped";
            return;
        }
        m_tray->showMessage(title, body, QSystemTrayIcon::Warning);
    }

private:
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

} // namespace

std::unique_ptr<OsNotification> createOsNotification()
{
    return std::make_unique<TrayOsNotification>();
}

} // namespace corvane::platform
