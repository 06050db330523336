#pragma once

#include <QString>
#include <QUuid>

namespace corvane {

// One notification as handed to the operating system: translated texts and an identifier of its own.
struct LocalNotificationToast
{
    QUuid id; // random (version 4), fresh for every notification
    QString title;
    QString body;

    bool operator==(const LocalNotificationToast &) const = default;
};

} // namespace corvane
