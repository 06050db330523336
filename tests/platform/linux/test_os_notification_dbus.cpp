/*
 * Runs the notifier against a session bus started just for these tests, so the desktop's own bus
 * plays no part. initTestCase starts that bus once and keeps its address, and the tests reach it
 * through named connections, with a listener standing in for the notification service in one of
 * them. The last test points at a socket path that does not exist, to get a connection that never
 * came up.
 */
#include "platform/linux/os_notification_linux.h"
#include "platform/platform_error.h"
#include "support/notification_listener.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

using namespace corvane::platform;
using namespace corvane::platform::linux_impl;

class TestOsNotificationDbus : public QObject
{
    Q_OBJECT

    corvane::test::PrivateSessionBus m_bus;
    QString m_address;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, even the one that needs no running
        // bus.
        if (!corvane::test::PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        m_address = m_bus.start();
        QVERIFY(!m_address.isEmpty());
    }

    void notificationReachesTheService()
    {
        // Qt keeps bus connections by name, and a name already in use gives back the existing
        // connection. The service and the client therefore need different names to be two separate
        // parties on the bus.
        auto serviceBus = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
        NotificationListener listener;
        QVERIFY(listener.serveOn(serviceBus));

        LinuxOsNotification notification(QDBusConnection::connectToBus(m_address, QStringLiteral("client")));
        notification.init(QStringLiteral("Corvane"));
        notification.show(QStringLiteral("Insecure connection"), QStringLiteral("Seen at 10:42"));
        // The call arrives through the event loop, so the result is polled. One entry is expected,
        // holding application name, title and body in that order.
        QTRY_COMPARE(listener.received,
                     QList<QStringList>({{QStringLiteral("Corvane"), QStringLiteral("Insecure connection"),
                                          QStringLiteral("Seen at 10:42")}}));
    }

    void missingServiceIsNotFatal()
    {
        LinuxOsNotification notification(QDBusConnection::connectToBus(m_address, QStringLiteral("lonely")));
        notification.init(QStringLiteral("Corvane"));
        notification.show(QStringLiteral("t"), QStringLiteral("b")); // refused later, logged once
        // Gives the refusal time to come back through the event loop while the notifier still
        // exists; the test passes by getting past this point without an exception or a crash.
        QTest::qWait(200);
    }

    void withoutBusInitFailsClearly()
    {
        LinuxOsNotification notification(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
        // A dead connection shows as an exception from init(), and show() after that failed init()
        // must throw as well, not drop the message silently.
        QVERIFY_THROWS_EXCEPTION(PlatformError, notification.init(QStringLiteral("Corvane")));
        QVERIFY_THROWS_EXCEPTION(PlatformError, notification.show(QStringLiteral("t"), QStringLiteral("b")));
    }
};

QTEST_GUILESS_MAIN(TestOsNotificationDbus)
#include "test_os_notification_dbus.moc"
