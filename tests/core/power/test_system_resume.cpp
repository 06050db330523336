#include "core/power/system_resume_manager.h"
#include "platform/linux/system_resume_observer_linux.h"
#include "support/connection_fixture.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using protocol::StreamingStatus;

// A wake-up from sleep, announced by a logind stand-in on a private system bus, replaces the
// streaming connection at once against the development server.
class TestSystemResume : public QObject
{
    Q_OBJECT

    ConnectionWorld m_world;
    PrivateSessionBus m_systemBus;
    QString m_address;

    // logind's announcement, sent from a connection of the given name.
    void prepareForSleep(const QString &connectionName, bool goingToSleep)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << goingToSleep;
        QVERIFY(QDBusConnection(connectionName).send(signal));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed: no stand-in system bus");
        m_address = m_systemBus.start(QStringLiteral(CORVANE_TEST_SYSTEM_BUS_CONF));
        QVERIFY2(!m_address.isEmpty(), "the stand-in system bus did not start");
        QString error;
        QVERIFY2(m_world.start(&error), qPrintable(error));
        m_world.connectivityObserver->set(ConnectivityKind::ethernet);
    }

    void cleanupTestCase() { QTest::qWait(300); }

    void wakeUpReplacesTheConnectionWithoutCountDown()
    {
        QDBusConnection logind = QDBusConnection::connectToBus(m_address, QStringLiteral("logind"));
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        QDBusConnection::connectToBus(m_address, QStringLiteral("impostor"));

        SystemResumeManager resume(std::make_unique<platform::linux_impl::SystemResumeObserverLinux>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("client"))));
        // A count-down of minutes: a reconnect seen within the test can only be the immediate one.
        auto provider = std::make_shared<ServerPodWebSocketProvider>(m_world.clientProvider, m_world.connectivity,
                                                                     m_world.vpn, StreamingRetryTiming{60s, 5});
        provider->watchSystemResume(resume);
        QStringList statuses;
        bool replayed = false;
        Subscription statusSubscription = provider->onConnectionStatusChanged().subscribe([&](StreamingStatus s) {
            if (std::exchange(replayed, true))
                statuses << (s == StreamingStatus::connected    ? QStringLiteral("connected")
                             : s == StreamingStatus::connecting ? QStringLiteral("connecting")
                                                                : QStringLiteral("other"));
        });
        QList<WebSocketEndpoint::Entity> entities;
        Subscription entitySubscription = provider->onDeviceConnectionStatusChanged().subscribe(
            [&](const WebSocketEndpoint::Entity &e) { entities << e; });
        QTRY_COMPARE_WITH_TIMEOUT(m_world.client().streamingStatus(), StreamingStatus::connected, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!entities.isEmpty() && entities.last(), 15000);

        m_world.clearRequests();
        statuses.clear();
        entities.clear();
        // Going to sleep changes nothing, and nobody but logind's name can announce a wake-up.
        prepareForSleep(QStringLiteral("logind"), true);
        prepareForSleep(QStringLiteral("impostor"), false);
        QTest::qWait(500);
        QCOMPARE(m_world.upgrades(), 0);
        QCOMPARE(statuses, QStringList());

        m_world.setStatus(m_world.deviceId, QStringLiteral("95.104.8.33"), true);
        prepareForSleep(QStringLiteral("logind"), false);
        QTRY_COMPARE_WITH_TIMEOUT(m_world.upgrades(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(statuses.isEmpty() ? QString() : statuses.last(), QStringLiteral("connected"), 15000);
        QVERIFY2(!statuses.contains(QStringLiteral("other")), qPrintable(statuses.join(u',')));
        // The new connection's first push, not a leftover of the old one.
        QTRY_COMPARE_WITH_TIMEOUT(entities.isEmpty() ? std::nullopt : pushedIp(entities.last()),
                                  std::optional<QString>(QStringLiteral("95.104.8.33")), 15000);
        QCOMPARE(m_world.upgrades(), 1);

        provider->dispose();
        QTRY_COMPARE_WITH_TIMEOUT(m_world.client().streamingStatus(), StreamingStatus::disconnected, 15000);
        m_world.setStatus(m_world.deviceId, QStringLiteral("185.23.104.17"), true);
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
    }

    void withoutASystemBusNothingIsWatched()
    {
        platform::linux_impl::SystemResumeObserverLinux observer(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nobus")));
        QTest::ignoreMessage(QtInfoMsg,
                             "no system bus: a wake-up from sleep will not re-establish connections at once");
        bool called = false;
        observer.start([&] { called = true; });
        QVERIFY(!called);
        QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
    }
};

QTEST_GUILESS_MAIN(TestSystemResume)
#include "test_system_resume.moc"
