/*
 * Sends desktop notifications through LinuxOsNotification over a private D-Bus daemon, so the
 * user's own session bus is not involved. initTestCase starts the daemon and stores its address,
 * which the tests use to open their connections. One test plays the notification service and
 * checks what arrives; the others cover a call nobody handles and a bus that cannot be reached.
 */
#include "platform/linux/os_notification_linux.h"
#include "platform/platform_error.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace corvane::platform;
using namespace corvane::platform::linux_impl;

// Owns org.freedesktop.Notifications on the test's private bus and records what it is asked to show.
class NotificationListener : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList received;

public Q_SLOTS:
    // Qt derives the D-Bus signature from these parameter types, so the unused ones must stay: a
    // caller's arguments have to match them for the call to land here.
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        received << appName << summary << body;
        return 1;
    }
};

class TestOsNotificationDbus : public QObject
{
    Q_OBJECT

    QProcess m_daemon;
    QString m_address;

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed");
        // With --nofork the daemon stays this process's child, so cleanupTestCase can kill it. The
        // address goes to descriptor 1, standard output, where readLine picks it up.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(m_daemon.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void notificationReachesTheService()
    {
        // The connection names must differ: connectToBus returns the existing connection when a
        // name is already in use, and client and service would then share one.
        auto serviceBus = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
        NotificationListener listener;
        // The object is registered before the service name, so whoever sees the name also finds
        // the object behind it.
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &listener,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        LinuxOsNotification notification(QDBusConnection::connectToBus(m_address, QStringLiteral("client")));
        notification.init(QStringLiteral("Corvane"));
        notification.show(QStringLiteral("Insecure connection"), QStringLiteral("Seen at 10:42"));
        // The listener lives in this thread, so its slot runs only while the event loop turns,
        // which the retrying comparison provides.
        QTRY_COMPARE(listener.received,
                     QStringList({QStringLiteral("Corvane"), QStringLiteral("Insecure connection"),
                                  QStringLiteral("Seen at 10:42")}));
    }

    void missingServiceIsNotFatal()
    {
        LinuxOsNotification notification(QDBusConnection::connectToBus(m_address, QStringLiteral("lonely")));
        notification.init(QStringLiteral("Corvane"));
        notification.show(QStringLiteral("t"), QStringLiteral("b")); // refused later, logged once
        // Keeps the event loop running while notification still exists, so that a late error reply
        // is handled within the test.
        QTest::qWait(200);
    }

    void withoutBusInitFailsClearly()
    {
        // Constructing on a dead connection must not throw; init and show are what report it.
        LinuxOsNotification notification(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
        QVERIFY_THROWS_EXCEPTION(PlatformError, notification.init(QStringLiteral("Corvane")));
        QVERIFY_THROWS_EXCEPTION(PlatformError, notification.show(QStringLiteral("t"), QStringLiteral("b")));
    }
};

QTEST_GUILESS_MAIN(TestOsNotificationDbus)
#include "test_os_notification_dbus.moc"
