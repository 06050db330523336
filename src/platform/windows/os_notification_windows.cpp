#include "platform/os_notification.h"

#include "platform/platform_error.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

Q_LOGGING_CATEGORY(lcOsNotification, "corvane.platform.notification")

namespace corvane::platform {

namespace {

// Balloon messages of a notification-area icon, which Windows 10 and 11 show as toasts under the
// program's name. The program's status icon carries them when it is there (one icon in the
// notification area, not two); only without it does the notifier show an icon of its own, kept
// while the notifier lives (the signed-in part of a run).
class TrayOsNotification : public OsNotification
{
public:
    void init(const QString &applicationName) override
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            throw PlatformError(QStringLiteral("OS notifications: Windows offers no notification area"));
        m_applicationName = applicationName;
        m_initialised = true;
    }

    void show(const QString &title, const QString &body) override
    {
        if (!m_initialised)
            throw PlatformError(QStringLiteral("OS notifications: shown before init"));
        if (!QSystemTrayIcon::supportsMessages()) {
            qCWarning(lcOsNotification) << "Windows does not show notification messages here; one was dropped";
            return;
        }
        QSystemTrayIcon *tray = statusIcon();
        if (tray) {
            m_ownTray.reset();
        } else {
            if (!m_ownTray)
                m_ownTray = makeOwnIcon();
            tray = m_ownTray.get();
        }
        tray->showMessage(title, body, QSystemTrayIcon::Warning);
    }

private:
    // The status icon lives beside the main window, as one of its children.
    static QSystemTrayIcon *statusIcon()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (QSystemTrayIcon *icon : window->findChildren<QSystemTrayIcon *>()) {
                if (icon->isVisible())
                    return icon;
            }
        }
        return nullptr;
    }

    std::unique_ptr<QSystemTrayIcon> makeOwnIcon() const
    {
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
        auto tray = std::make_unique<QSystemTrayIcon>(icon);
        tray->setToolTip(m_applicationName);
        tray->show();
        return tray;
    }

    QString m_applicationName;
    bool m_initialised = false;
    std::unique_ptr<QSystemTrayIcon> m_ownTray;
};

} // namespace

std::unique_ptr<OsNotification> createOsNotification()
{
    return std::make_unique<TrayOsNotification>();
}

} // namespace corvane::platform
