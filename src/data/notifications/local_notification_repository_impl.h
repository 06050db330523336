#pragma once

#include "data/notifications/local_notification_repository.h"
#include "data/notifications/local_notification_toast.h"
#include "platform/os_notification.h"

#include <memory>

namespace corvane {

class ViewContext;

class LocalNotificationRepositoryImpl : public LocalNotificationRepository
{
public:
    // Without a notifier, the operating system's own is used.
    explicit LocalNotificationRepositoryImpl(std::shared_ptr<ViewContext> viewContext,
                                             std::unique_ptr<platform::OsNotification> notifier = {});
    ~LocalNotificationRepositoryImpl() override;

    QCoro::Task<> init() override;
    void showNotification(const AppLocalNotification &notification) override;

    // Translates the texts for the current view. Raises std::runtime_error without a view.
    LocalNotificationToast buildToast(const AppLocalNotification &notification) const;

    bool isAvailable() const { return m_available; }

private:
    std::shared_ptr<ViewContext> m_viewContext;
    std::unique_ptr<platform::OsNotification> m_notifier;
    bool m_available = false;
    bool m_reportedUnavailable = false;
};

} // namespace corvane
