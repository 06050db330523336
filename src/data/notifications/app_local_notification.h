#pragma once

#include <QString>

namespace corvane {

// A notification the application shows through the operating system; both texts are
// translation keys.
struct AppLocalNotification
{
    QString title;
    QString message;

    bool operator==(const AppLocalNotification &) const = default;

    static AppLocalNotification notSecureConnection()
    {
        return {QStringLiteral("notifications.notSecureConnection.title"),
                QStringLiteral("notifications.notSecureConnection.message")};
    }
    static AppLocalNotification test()
    {
        return {QStringLiteral("notifications.test.title"), QStringLiteral("notifications.test.message")};
    }
};

} // namespace corvane
