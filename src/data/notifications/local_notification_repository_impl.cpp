/*
 * Translates notifications and shows them through the operating system's notifier. A successful
 * init has to come first: it gives the notifier the application's name and sets m_available, and
 * until then showNotification drops what it gets. Platform errors are logged and go no further,
 * while a missing view is raised to the caller.
 */
#include "data/notifications/local_notification_repository_impl.h"

#include "core/localization/app_localization.h"
#include "core/package_info/package_info_manager.h"
#include "core/ui_requests/view_context.h"
#include "platform/os_notification.h"
#include "platform/platform_error.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcLocalNotification, "corvane.notifications.local")

namespace corvane {

LocalNotificationRepositoryImpl::LocalNotificationRepositoryImpl(std::shared_ptr<ViewContext> viewContext,
                                                                 std::unique_ptr<platform::OsNotification> notifier)
    : m_viewContext(std::move(viewContext))
    , m_notifier(notifier ? std::move(notifier) : platform::createOsNotification())
{
}

LocalNotificationRepositoryImpl::~LocalNotificationRepositoryImpl() = default;

QCoro::Task<> LocalNotificationRepositoryImpl::init()
{
    const AppInfo info = co_await PackageInfoManager::getAppInfo();
    try {
        m_notifier->init(info.appName);
        m_available = true;
    } catch (const platform::PlatformError &e) {
        // Notifications are a help, not a condition for running: the signed-in part goes on.
        m_available = false;
        // The warning below already tells of the outage, so the first dropped notification need
        // not log it again.
        m_reportedUnavailable = true;
        qCWarning(lcLocalNotification).noquote() << "OS notifications are unavailable:" << e.text();
    }
}

LocalNotificationToast LocalNotificationRepositoryImpl::buildToast(const AppLocalNotification &notification) const
{
    if (!m_viewContext || !m_viewContext->hasViewContext())
        throw std::runtime_error("There is no view to show a notification for");
    return LocalNotificationToast{QUuid::createUuid(), AppLocalization::translate(notification.title),
                                  AppLocalization::translate(notification.message)};
}

void LocalNotificationRepositoryImpl::showNotification(const AppLocalNotification &notification)
{
    // Built before the availability test, so a missing view raises even when the notification
    // would be dropped.
    const LocalNotificationToast toast = buildToast(notification);
    if (!m_available) {
        // The exchange sets the flag and returns its old value: the first drop before init logs,
        // later ones stay silent.
        if (!std::exchange(m_reportedUnavailable, true))
            qCWarning(lcLocalNotification) << "OS notifications are unavailable; a notification was dropped";
        return;
    }
    try {
        m_notifier->show(toast.title, toast.body);
        qCDebug(lcLocalNotification).noquote() << "notification" << toast.id.toString(QUuid::WithoutBraces) << "shown";
    } catch (const platform::PlatformError &e) {
        // m_available is left as it is, so the next notification is tried again.
        qCWarning(lcLocalNotification).noquote() << "a notification could not be shown:" << e.text();
    }
}

} // namespace corvane
