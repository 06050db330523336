#include "core/localization/app_localization.h"
#include "data/connection/connection_repository_impl.h"
#include "data/notifications/app_local_notification.h"
#include "data/notifications/local_notification_repository.h"
#include "support/connection_fixture.h"

#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using domain::DeviceConnectionData;
using domain::ServerConnectionStatus;

namespace {
constexpr auto tick = 60ms;

class RecordedNotifications : public LocalNotificationRepository
{
public:
    QStringList titles;
    QCoro::Task<> init() override { co_return; }
    void showNotification(const AppLocalNotification &notification) override { titles << notification.title; }
};

struct Status
{
    QString ip;
    bool isSecure = true;
};
} // namespace

// What the user is alerted to while the server pushes this computer's status over a real
// streaming connection: each newly seen insecure status once, whatever happens in between.
class TestConnectionAlerts : public QObject
{
    Q_OBJECT

    ConnectionWorld m_world;
    const Status m_baseline{QStringLiteral("185.23.104.17"), true};
    // One signed-in connection per test, read from the start, with every record written down.
    std::shared_ptr<ServerPodWebSocketProvider> m_provider;
    std::shared_ptr<RecordedNotifications> m_alerts;
    std::shared_ptr<ConnectionRepositoryImpl> m_repository;
    QList<DeviceConnectionData> m_records;
    Subscription m_reading;

    // The index of the first record from `from` on that matches, once it has come; -1 if none
    // comes in time.
    qsizetype waitFor(const std::function<bool(const DeviceConnectionData &)> &seen, qsizetype from)
    {
        qsizetype found = -1;
        (void)QTest::qWaitFor(
            [&] {
                const auto it = std::find_if(m_records.begin() + from, m_records.end(), seen);
                found = it == m_records.end() ? -1 : it - m_records.begin();
                return found >= 0;
            },
            15000);
        return found;
    }
    qsizetype waitForStatus(const Status &status, qsizetype from)
    {
        return waitFor(
            [&](const DeviceConnectionData &r) {
                return r.connectionData && r.connectionData->ip == status.ip &&
                       r.connectionData->isSecure == status.isSecure;
            },
            from);
    }
    qsizetype waitForLoss(qsizetype from)
    {
        return waitFor(
            [](const DeviceConnectionData &r) {
                return r.serverConnectionStatus == ServerConnectionStatus::waitingToRetry;
            },
            from);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        QString error;
        QVERIFY2(m_world.start(&error), qPrintable(error));
    }

    void init()
    {
        m_world.connectivityObserver->set(ConnectivityKind::ethernet);
        m_world.setStatus(m_world.deviceId, m_baseline.ip, m_baseline.isSecure);
        m_provider = m_world.provider(tick);
        m_alerts = std::make_shared<RecordedNotifications>();
        m_repository = std::make_shared<ConnectionRepositoryImpl>(m_provider, m_world.connectivity, m_alerts);
        m_records.clear();
        m_reading = m_repository->observeConnectionData().subscribe([this](const auto &event) {
            QVERIFY(!event.error);
            m_records << *event.data;
        });
    }

    void cleanup()
    {
        m_reading.cancel();
        m_provider->dispose();
        QTRY_COMPARE_WITH_TIMEOUT(m_world.client().streamingStatus(), protocol::StreamingStatus::disconnected, 15000);
    }

    void cleanupTestCase()
    {
        // The provider closes the connection in the background, ending with a short pause; let the
        // last close finish so no coroutine is left suspended when the process ends.
        QTest::qWait(300);
    }

    // Steps: "secure <ip>" and "insecure <ip>" have the server push that status; "drop" has the
    // server close every connection; "offline" takes the network away and brings it back.
    void notifiesEachNewlySeenInsecureStatus_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("notifications");
        QTest::newRow("same status after the server drops") << QStringList{"insecure 95.104.8.33", "drop"} << 1;
        QTest::newRow("same status after the network returns") << QStringList{"insecure 95.104.8.33", "offline"} << 1;
        QTest::newRow("secure in between")
            << QStringList{"insecure 95.104.8.33", "secure 185.23.104.17", "insecure 95.104.8.33"} << 2;
        QTest::newRow("another address") << QStringList{"insecure 95.104.8.33", "insecure 95.104.8.34"} << 2;
        QTest::newRow("secure only") << QStringList{"secure 185.23.104.18", "drop"} << 0;
    }

    void notifiesEachNewlySeenInsecureStatus()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, notifications);

        // Before the connection is up and its first push has arrived, there is nothing to show.
        QVERIFY(!m_records.isEmpty());
        QVERIFY(!m_records.first().connectionData);
        QVERIFY(waitForStatus(m_baseline, 0) >= 0);

        for (const QString &step : steps) {
            const qsizetype from = m_records.size();
            const QStringList words = step.split(u' ');
            if (words.first() == QLatin1String("drop") || words.first() == QLatin1String("offline")) {
                const Status before{m_records.last().connectionData->ip, m_records.last().connectionData->isSecure};
                if (words.first() == QLatin1String("drop"))
                    m_world.server.control(QStringLiteral("sockets/close"));
                else
                    m_world.connectivityObserver->set(ConnectivityKind::none);
                const qsizetype lost = waitForLoss(from);
                QVERIFY2(lost >= 0, qPrintable(step));
                m_world.connectivityObserver->set(ConnectivityKind::ethernet);
                QVERIFY2(waitForStatus(before, lost) >= 0, qPrintable(step));
            } else {
                const Status status{words.at(1), words.first() == QLatin1String("secure")};
                m_world.setStatus(m_world.deviceId, status.ip, status.isSecure);
                QVERIFY2(waitForStatus(status, from) >= 0, qPrintable(step));
            }
        }

        QCOMPARE(m_alerts->titles.size(), notifications);
        for (const QString &title : m_alerts->titles)
            QCOMPARE(title, AppLocalNotification::notSecureConnection().title);
        for (const DeviceConnectionData &record : m_records) {
            if (record.serverConnectionStatus != ServerConnectionStatus::connected)
                QVERIFY2(!record.connectionData, "connection data shown while not connected");
        }
    }

    // A reconnection never shows what the connection before it was told: the status changed while
    // the client was away, and only the new one appears.
    void reconnectionShowsNothingOfThePreviousConnection()
    {
        QVERIFY(waitForStatus(m_baseline, 0) >= 0);

        m_world.server.control(QStringLiteral("sockets/close"));
        const qsizetype lost = waitForLoss(0);
        QVERIFY(lost >= 0);
        m_world.setStatus(m_world.deviceId, QStringLiteral("185.23.104.99"), true);
        QVERIFY(waitForStatus({QStringLiteral("185.23.104.99"), true}, lost) >= 0);
        for (qsizetype i = lost; i < m_records.size(); ++i) {
            if (m_records[i].connectionData)
                QCOMPARE(m_records[i].connectionData->ip, QStringLiteral("185.23.104.99"));
        }
    }
};

QTEST_GUILESS_MAIN(TestConnectionAlerts)
#include "test_connection_alerts.moc"
