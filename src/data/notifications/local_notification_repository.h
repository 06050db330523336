#pragma once

#include "data/notifications/app_local_notification.h"

#include <QCoroTask>

namespace corvane {

class LocalNotificationRepository
{
public:
    virtual ~LocalNotificationRepository() = default;

    // Sets the operating system's notifier up under the application's name. Never fails: without
    // a notification service the program runs on and notifications are dropped (and logged).
    virtual QCoro::Task<> init() = 0;
    // Shows the notification without waiting for it. Raises when there is no view to show it for.
    virtual void showNotification(const AppLocalNotification &notification) = 0;
};

} // namespace corvane
