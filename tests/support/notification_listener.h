/*
 * Stands in for the desktop's notification service: serveOn exports the slots and claims the
 * service name, Notify stores what arrives in `received`, and stopServing gives up both.
 */
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Owns org.freedesktop.Notifications on a test's private bus and records, for each notification,
// the application name, the title and the body.
class NotificationListener : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<QStringList> received;

    bool serveOn(QDBusConnection bus)
    {
        // The object is exported before the name is claimed, so a caller that sees the name finds
        // the object behind it. A failed export skips the claim.
        return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    static void stopServing(QDBusConnection bus)
    {
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

public Q_SLOTS:
    // The unnamed parameters keep the D-Bus signature that callers use.
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        received << QStringList{appName, summary, body};
        // Ids follow the list size, 1 for the first, so none is 0.
        return uint(received.size());
    }
};
