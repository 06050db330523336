/*
 * Sends notifications from the repository through the Linux implementation over a private D-Bus
 * session bus, where a NotificationListener plays the desktop's notification service.
 * initTestCase() starts the bus and keeps its address, and repository() then opens a new client
 * connection and awaits init() before handing the repository out. The flag m_view is read through
 * a lambda at call time, so a test can take the view away from a repository that already exists.
 * Delivery is asynchronous, so tests wait for what the listener received instead of checking at
 * once.
 */
#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "core/package_info/package_info_manager.h"
#include "core/ui_requests/function_view_context.h"
#include "data/notifications/local_notification_repository_impl.h"
#include "platform/linux/os_notification_linux.h"
#include "support/notification_listener.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QTest>

#include <stdexcept>

using namespace corvane;
using platform::linux_impl::LinuxOsNotification;

class TestLocalNotificationDbus : public QObject
{
    Q_OBJECT

    test::PrivateSessionBus m_bus;
    QString m_address;
    // Tests may leave this false, as the last one does; init() sets it back before each test
    // function.
    bool m_view = true;
    int m_connections = 0;

    std::shared_ptr<LocalNotificationRepositoryImpl> repository()
    {
        // Qt keeps bus connections by name and returns the existing one when a name is repeated.
        // The counter gives "client-1", "client-2" and so on, so each repository gets its own
        // connection.
        auto bus = QDBusConnection::connectToBus(m_address, QStringLiteral("client-%1").arg(++m_connections));
        auto repository = std::make_shared<LocalNotificationRepositoryImpl>(
            std::make_shared<FunctionViewContext>([this] { return m_view; }),
            std::make_unique<LinuxOsNotification>(bus));
        syncAwait(repository->init());
        return repository;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(AppLocalization::init());
        // A skip inside initTestCase() skips the test functions of the class too, so none of them
        // runs with an empty address.
        if (!test::PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        m_address = m_bus.start();
        QVERIFY(!m_address.isEmpty());
    }

    void init() { m_view = true; }

    void insecureConnectionNotificationIsTranslatedAndSentUnderTheAppName()
    {
        // The service has its own named connection, separate from the client's, so a notification
        // really crosses the bus. It is registered before the repository is created and starts
        // sending.
        auto serviceBus = QDBusConnection::connectToBus(m_address, QStringLiteral("service"));
        NotificationListener listener;
        QVERIFY(listener.serveOn(serviceBus));

        auto notifications = repository();
        QVERIFY(notifications->isAvailable());
        notifications->showNotification(AppLocalNotification::notSecureConnection());
        notifications->showNotification(AppLocalNotification::test());

        const QString app = PackageInfoManager::appInfo().appName;
        QVERIFY(!app.isEmpty());
        // Sending returns before the listener has the message. The retry keeps the event loop
        // running, which both ends need because they live in this process.
        QTRY_COMPARE(listener.received.size(), 2);
        QCOMPARE(listener.received[0],
                 QStringList({app, AppLocalization::translate("notifications.notSecureConnection.title"),
                              AppLocalization::translate("notifications.notSecureConnection.message")}));
        // The comparison above would also pass if both sides returned an untranslated key, so one
        // title is checked against its literal text.
        QCOMPARE(listener.received[0][1], QStringLiteral("Insecure connection"));
        QCOMPARE(listener.received[1][2], AppLocalization::translate("notifications.test.message"));

        // The listener is a local object, so it is withdrawn from the bus while it still exists.
        NotificationListener::stopServing(serviceBus);
    }

    void withoutAViewNothingIsSentAndTheFailureIsRaised()
    {
        auto serviceBus = QDBusConnection::connectToBus(m_address, QStringLiteral("service-2"));
        NotificationListener listener;
        QVERIFY(listener.serveOn(serviceBus));

        auto notifications = repository();
        m_view = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 notifications->showNotification(AppLocalNotification::notSecureConnection()));
        // The second notification acts as a marker: had the refused one reached the bus, it would
        // have arrived first and taken index 0, where the title of the test notification is
        // expected.
        m_view = true;
        notifications->showNotification(AppLocalNotification::test());
        QTRY_COMPARE(listener.received.size(), 1);
        QCOMPARE(listener.received[0][1], AppLocalization::translate("notifications.test.title"));

        NotificationListener::stopServing(serviceBus);
    }

    void everyToastHasAFreshRandomId()
    {
        auto notifications = repository();
        const auto first = notifications->buildToast(AppLocalNotification::test());
        const auto second = notifications->buildToast(AppLocalNotification::test());
        QCOMPARE(first.id.version(), QUuid::Random);
        QCOMPARE(second.id.version(), QUuid::Random);
        QVERIFY(first.id != second.id);
        QCOMPARE(first.title, second.title);
    }

    void missingServiceOrBusIsNeverFatal()
    {
        // A bus without the notification service: sent, refused later, logged once.
        auto lonely = repository();
        lonely->showNotification(AppLocalNotification::test());
        // Runs the event loop for a while, so the bus's error reply can come in while the
        // repository is still alive.
        QTest::qWait(100);

        // No bus at all: init completes, notifications are dropped, the view rule still holds.
        LocalNotificationRepositoryImpl noBus(
            std::make_shared<FunctionViewContext>([this] { return m_view; }),
            std::make_unique<LinuxOsNotification>(
                QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"))));
        syncAwait(noBus.init());
        QVERIFY(!noBus.isAvailable());
        noBus.showNotification(AppLocalNotification::notSecureConnection());
        m_view = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, noBus.showNotification(AppLocalNotification::test()));
    }
};

QTEST_GUILESS_MAIN(TestLocalNotificationDbus)
#include "test_local_notification_dbus.moc"
