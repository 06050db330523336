/*
 * Runs the streaming provider and the client beneath it against a real server process, and checks
 * when a socket is opened, lost, reopened or left alone. Provider tests wrap a provider in
 * Watched, which writes down statuses and pushed entities; reading the entities is what starts the
 * connection. A test then changes the network, the key or the server through the shared world and
 * compares what was written down with the number of socket upgrades the server saw. Because client
 * and server outlive each test, a test has to close its connection before the next one begins. The
 * last test goes through the registry instead, to cover signing out and in.
 */
#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "core/ui_requests/function_view_context.h"
#include "data/di/connection_di.h"
#include "data/di/local_notification_di.h"
#include "data/di/web_sockets_di.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "protocol/transport/web_socket_connection.h"
#include "support/connection_fixture.h"

#include <QTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using protocol::StreamingStatus;

namespace {
// Handed to each provider as its tick, and the unit for several waits below: 12 ticks are 720 ms.
constexpr auto tick = 60ms;

QString name(StreamingStatus status)
{
    switch (status) {
    case StreamingStatus::connected:
        return QStringLiteral("connected");
    case StreamingStatus::connecting:
        return QStringLiteral("connecting");
    case StreamingStatus::disconnected:
        return QStringLiteral("disconnected");
    case StreamingStatus::waitingToRetry:
        return QStringLiteral("waitingToRetry");
    }
    return {};
}

// What listeners hear between a loss and the next attempt: five reports in a row, compared
// exactly, so a change to the provider's count-down length has to be repeated here.
const QStringList countDown(5, QStringLiteral("waitingToRetry"));

// The server pushes the device status as the very first frame, so the client may announce
// "connected" without a "connecting" before it, and more than once: compare without those.
QStringList settled(const QStringList &statuses)
{
    // For example, "waitingToRetry, connecting, connected, connected" becomes "waitingToRetry,
    // connected". Repeated "waitingToRetry" entries stay, because the tests count them.
    QStringList out;
    for (const QString &s : statuses) {
        if (s == QLatin1String("connecting") || (s == QLatin1String("connected") && !out.isEmpty() && out.last() == s))
            continue;
        out << s;
    }
    return out;
}

// One provider with everything it reports written down.
struct Watched
{
    // The subscriptions are declared after the provider and the lists their listeners fill, so
    // they are destroyed first. The listeners capture this, so a Watched must stay where it was
    // built.
    std::shared_ptr<ServerPodWebSocketProvider> provider;
    QStringList statuses; // every status after the replayed first one
    QList<WebSocketEndpoint::Entity> entities;
    Subscription statusSubscription;
    Subscription entitySubscription;
    bool replayed = false;

    // Watching the status does not open a connection by itself; that takes read().
    explicit Watched(std::shared_ptr<ServerPodWebSocketProvider> p)
        : provider(std::move(p))
    {
        // Stream listeners are copied when called: the replay flag lives here, not in the lambda.
        statusSubscription = provider->onConnectionStatusChanged().subscribe([this](StreamingStatus s) {
            // The exchange returns the old flag: false on the first call, which is skipped as the
            // replay, and true from then on.
            if (!std::exchange(replayed, true))
                return;
            statuses << name(s);
        });
    }
    // Starts the connection if none is up. Call it after construction, so that the status listener
    // is already in place to hear the attempt.
    void read()
    {
        entitySubscription = provider->onDeviceConnectionStatusChanged().subscribe(
            [this](const WebSocketEndpoint::Entity &e) { entities << e; });
    }
    // Asks the stream for its current value, so it also works before anything has been written to
    // statuses.
    StreamingStatus status() const { return *provider->onConnectionStatusChanged().value(); }
    // Looks at the last entity only: an empty one, as a new connection reports at first, hides the
    // address seen before it.
    std::optional<QString> latestIp() const { return entities.isEmpty() ? std::nullopt : pushedIp(entities.last()); }
};
} // namespace

class TestConnectionStreaming : public QObject
{
    Q_OBJECT

    ConnectionWorld m_world;

    // Waits for the status and for the first push, since either may be seen first. Tests that
    // clear the lists afterwards rely on both being in, or a late push would count towards their
    // next phase.
    void connectAndWait(Watched &watched)
    {
        watched.read();
        QTRY_COMPARE_WITH_TIMEOUT(watched.status(), StreamingStatus::connected, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(watched.latestIp().has_value(), 15000);
    }

    // Waits on the client rather than the provider, because the client is shared and the next test
    // expects to find it disconnected.
    void endProvider(Watched &watched)
    {
        watched.provider->dispose();
        QTRY_COMPARE_WITH_TIMEOUT(m_world.client().streamingStatus(), StreamingStatus::disconnected, 15000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        QString error;
        QVERIFY2(m_world.start(&error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        // A sign-out closes the connection in the background, ending with a short pause; let the
        // last one finish so no coroutine is left suspended when the process ends.
        QTest::qWait(300);
    }

    // Puts back everything a test may have changed in the shared world: interfaces, network kind,
    // key and device status. The requests are cleared last, so upgrades() counts from zero for
    // each test.
    void init()
    {
        m_world.interfaces->interfaces = ScriptedInterfaces::wiredOnly();
        m_world.connectivityObserver->set(ConnectivityKind::ethernet);
        m_world.key->key = m_world.employeeKey;
        m_world.setStatus(m_world.deviceId, QStringLiteral("185.23.104.17"), true);
        m_world.clearRequests();
    }

    void nothingConnectsUntilReadAndTwoReadersShareOneSocket()
    {
        Watched watched(m_world.provider(tick));
        auto stream = watched.provider->onDeviceConnectionStatusChanged(); // asked for, not read yet
        // More than six ticks, enough for an unwanted attempt to show up.
        QTest::qWait(400);
        QCOMPARE(watched.status(), StreamingStatus::disconnected);
        QCOMPARE(m_world.upgrades(), 0);

        connectAndWait(watched);
        QList<WebSocketEndpoint::Entity> second;
        auto secondReader = watched.provider->onDeviceConnectionStatusChanged().subscribe(
            [&](const WebSocketEndpoint::Entity &e) { second << e; });
        // Checked without returning to the event loop, so the replay has to happen inside
        // subscribe().
        QCOMPARE(second.size(), 1); // the latest entity, replayed
        QCOMPARE(pushedIp(second.first()), std::optional<QString>(QStringLiteral("185.23.104.17")));
        QTest::qWait(400);
        // Still one upgrade: the second reader joined the open socket.
        QCOMPARE(m_world.upgrades(), 1);
        QCOMPARE(settled(watched.statuses), QStringList({"connected"}));
        endProvider(watched);
    }

    void serverDropCountsDownThenReconnectsAndStatusIsPushedAgain()
    {
        Watched watched(m_world.provider(tick));
        connectAndWait(watched);
        // From here on, the lists hold only what follows the drop.
        watched.statuses.clear();
        watched.entities.clear();

        m_world.server.control(QStringLiteral("sockets/close"));
        QTRY_VERIFY_WITH_TIMEOUT(watched.statuses.contains(QStringLiteral("connected")), 15000);
        // Exactly five waiting reports and then one connection; a second drop or a longer
        // count-down would fail here.
        QCOMPARE(settled(watched.statuses), countDown + QStringList({"connected"}));
        // The status may turn "connected" before the new push is in, so the address is awaited
        // separately.
        QTRY_VERIFY_WITH_TIMEOUT(watched.latestIp().has_value(), 15000);
        // The new connection started empty before its own push arrived.
        QVERIFY(!watched.entities.isEmpty() && !watched.entities.first().has_value());
        QCOMPARE(watched.latestIp(), std::optional<QString>(QStringLiteral("185.23.104.17")));
        QVERIFY(watched.provider->isConnected());
        QVERIFY(!watched.provider->isConnecting());
        endProvider(watched);
    }

    void withoutNetworkNoAttemptIsMadeAndTheReturnOpensAtOnce()
    {
        Watched watched(m_world.provider(tick));
        connectAndWait(watched);
        watched.statuses.clear();
        m_world.clearRequests();

        m_world.connectivityObserver->set(ConnectivityKind::none); // the client closes the socket
        QTRY_COMPARE_WITH_TIMEOUT(watched.statuses, countDown, 15000);
        QTest::qWait(12 * tick.count()); // a dozen ticks, each only a check
        // Unchanged after 720 ms: while the network is away, the ticks neither report again nor
        // open a socket.
        QCOMPARE(watched.statuses, countDown);
        QCOMPARE(m_world.upgrades(), 0);

        watched.statuses.clear();
        m_world.connectivityObserver->set(ConnectivityKind::wifi);
        QTRY_VERIFY_WITH_TIMEOUT(watched.statuses.contains(QStringLiteral("connected")), 15000);
        // Opened on the next tick: no count-down in between.
        QCOMPARE(settled(watched.statuses), QStringList({"connected"}));
        // The requests were last cleared before the network went away, so this single upgrade
        // covers the whole outage and the return.
        QCOMPARE(m_world.upgrades(), 1);
        endProvider(watched);
    }

    void vpnChangeWhileTheFirstConnectionIsEstablishedCausesNoReconnect()
    {
        Watched watched(m_world.provider(tick));
        watched.read();
        // Holds right after read(), with no event loop turn in between: the attempt starts
        // synchronously, so the VPN change below surely falls into the opening phase.
        QVERIFY(watched.provider->isConnecting());
        // Interfaces are switched before the observer announces the change, so that whoever reacts
        // to the announcement already finds the VPN there.
        m_world.interfaces->interfaces = ScriptedInterfaces::withVpn();
        m_world.connectivityObserver->set(ConnectivityKind::vpn);
        QCOMPARE(watched.provider->lastVpnActive(), std::optional<bool>(true));

        QTRY_COMPARE_WITH_TIMEOUT(watched.status(), StreamingStatus::connected, 15000);
        // Leaves time for a reconnect that must not come; one would add waiting reports and a
        // second upgrade.
        QTest::qWait(12 * tick.count());
        QCOMPARE(settled(watched.statuses), QStringList({"connected"}));
        QCOMPARE(m_world.upgrades(), 1);
        endProvider(watched);
    }

    void vpnAppearingReconnectsWithTheKeyCurrentThen()
    {
        Watched watched(m_world.provider(tick));
        connectAndWait(watched);
        QCOMPARE(watched.provider->lastVpnActive(), std::optional<bool>(false));

        // Another sign-in (another device) becomes the stored session; the live connection keeps
        // the old key until it is re-established.
        const QString serial = QStringLiteral("VPN-KEY-SN");
        // The two devices are given different addresses, so the pushed address tells which key a
        // connection was opened with.
        const SignedIn other = m_world.server.signIn(QString::fromLatin1(DevServerProcess::adminEmail), serial);
        const qint64 otherDevice = m_world.deviceOf(QString::fromLatin1(DevServerProcess::adminEmail), serial);
        QVERIFY(otherDevice != 0);
        m_world.setStatus(otherDevice, QStringLiteral("95.104.8.33"), false);
        m_world.key->key = other.access;
        // Three ticks, 180 ms: a new stored key alone must not disturb the live connection.
        QTest::qWait(3 * tick.count());
        QCOMPARE(watched.latestIp(), std::optional<QString>(QStringLiteral("185.23.104.17")));

        watched.statuses.clear();
        m_world.clearRequests();
        m_world.interfaces->interfaces = ScriptedInterfaces::withVpn();
        m_world.connectivityObserver->set(ConnectivityKind::vpn);
        // This address belongs to the other device, so seeing it proves that the reconnect read
        // the key anew.
        QTRY_COMPARE_WITH_TIMEOUT(watched.latestIp(), std::optional<QString>(QStringLiteral("95.104.8.33")), 15000);
        QCOMPARE(watched.statuses.first(), QStringLiteral("waitingToRetry"));
        QCOMPARE(watched.statuses.last(), QStringLiteral("connected"));
        QCOMPARE(watched.provider->lastVpnActive(), std::optional<bool>(true));
        QCOMPARE(m_world.upgrades(), 1);

        // The VPN going away re-establishes it again.
        watched.statuses.clear();
        // The key is put back before the network changes, because the reconnect uses whichever key
        // is stored at that moment.
        m_world.key->key = m_world.employeeKey;
        m_world.interfaces->interfaces = ScriptedInterfaces::wiredOnly();
        m_world.connectivityObserver->set(ConnectivityKind::ethernet);
        QTRY_COMPARE_WITH_TIMEOUT(watched.latestIp(), std::optional<QString>(QStringLiteral("185.23.104.17")), 15000);
        QCOMPARE(watched.provider->lastVpnActive(), std::optional<bool>(false));
        endProvider(watched);
    }

    // Listeners hear "connecting" as soon as an attempt starts, also when it then fails.
    void everyAttemptIsAnnouncedAsConnecting_data()
    {
        // The refused row swaps the key for one the server does not know; init() restores it for
        // the next row.
        QTest::addColumn<bool>("validKey");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("accepted") << true << QStringList({"connecting", "connected"});
        QTest::newRow("refused key") << false << QStringList({"connecting", "disconnected"});
    }
    void everyAttemptIsAnnouncedAsConnecting()
    {
        QFETCH(bool, validKey);
        QFETCH(QStringList, heard);
        protocol::Client &client = m_world.client();
        if (!validKey)
            m_world.key->key = QStringLiteral("not-a-key");
        QStringList statuses;
        // The listener gets no argument and reads the status from the client. Repeats in a row are
        // folded, so a row lists changes only.
        const int id = client.addStreamingStatusListener([&] {
            const QString now = name(client.streamingStatus());
            if (statuses.isEmpty() || statuses.last() != now)
                statuses << now;
        });
        try {
            syncAwait(client.openStreamingChannel());
        } catch (const std::exception &) {
            // An exception is accepted only for the refused key; with the valid key it fails the
            // test.
            QVERIFY(!validKey);
        }
        QTRY_COMPARE_WITH_TIMEOUT(statuses, heard, 15000);
        // Removed before closing, so the closing status is not recorded and the listener does not
        // outlive the local list it refers to.
        client.removeStreamingStatusListener(id);
        syncAwait(client.closeStreamingChannel());
    }

    // An "auth" queued while a connection was still opening belongs to that connection: when it
    // is closed before it opened, the frame goes with it and never reaches the next one.
    void authQueuedForAClosedOpeningIsDropped()
    {
        protocol::Client &client = m_world.client();
        // A QCoro task runs at once up to its first suspension, so the client is already
        // connecting before anything is awaited.
        QCoro::Task<> opening = client.openStreamingChannel();
        QCOMPARE(client.streamingStatus(), StreamingStatus::connecting);
        client.updateStreamingAuthKey(QStringLiteral("key-of-a-signed-out-user"));
        syncAwait(client.closeStreamingChannel());
        // The interrupted opening must end with an error instead of hanging, and it is awaited
        // here so that it is finished before the next one starts.
        QVERIFY_THROWS_EXCEPTION(std::exception, syncAwait(std::move(opening)));
        QCOMPARE(client.streamingStatus(), StreamingStatus::disconnected);

        // The server closes a connection whose "auth" carries a key it does not know.
        bool dropped = false;
        // Remembers any moment of disconnection, even if the client were connected again by the
        // time of the checks below.
        const int id = client.addStreamingStatusListener(
            [&] { dropped = dropped || client.streamingStatus() == StreamingStatus::disconnected; });
        syncAwait(client.openStreamingChannel());
        QTRY_COMPARE_WITH_TIMEOUT(client.streamingStatus(), StreamingStatus::connected, 15000);
        m_world.setStatus(m_world.deviceId, QStringLiteral("185.23.104.18"), true);
        // Time for the server to react to a stray "auth" frame, had one been sent.
        QTest::qWait(300);
        QVERIFY(!dropped);
        QCOMPARE(client.streamingStatus(), StreamingStatus::connected);
        // The listener goes first, since closing would report a disconnection to it.
        client.removeStreamingStatusListener(id);
        syncAwait(client.closeStreamingChannel());
    }

    // The streaming socket carries the system's keep-alive probes, so a silently dead connection
    // ends within about a minute (30 s idle, then three probes 10 s apart).
    void streamingSocketProbesItsPeer()
    {
        protocol::Client &client = m_world.client();
        syncAwait(client.openStreamingChannel());
        // Reaches the system socket through the QObject tree: the connection must stay a
        // descendant of the client, and the TCP socket one of the connection.
        auto *webSocket = client.findChild<protocol::WebSocketConnection *>();
        QVERIFY(webSocket);
        auto *tcp = webSocket->findChild<QAbstractSocket *>();
        QVERIFY(tcp);
        const auto option = [&](int level, int name) {
            // If the call fails, -1 remains, which matches none of the expected values.
            int value = -1;
            socklen_t size = sizeof value;
            ::getsockopt(int(tcp->socketDescriptor()), level, name, &value, &size);
            return value;
        };
        QCOMPARE(option(SOL_SOCKET, SO_KEEPALIVE), 1);
        QCOMPARE(option(IPPROTO_TCP, TCP_KEEPIDLE), 30);
        QCOMPARE(option(IPPROTO_TCP, TCP_KEEPINTVL), 10);
        QCOMPARE(option(IPPROTO_TCP, TCP_KEEPCNT), 3);
        syncAwait(client.closeStreamingChannel());
    }

    void afterSignOutAndSignInANewProviderStartsFromDisconnected()
    {
        // These instances are registered outside the "authScope", so they survive sign-out, while
        // everything set up in pushAuth is built anew at each sign-in.
        Registry registry;
        registry.registerInstance<ServerPodClientProvider>(m_world.clientProvider);
        registry.registerInstance<InternetConnectionManager>(m_world.connectivity);
        registry.registerInstance<ViewContext>(std::make_shared<FunctionViewContext>([] { return true; }));
        const auto pushAuth = [&] {
            registry.pushScope(QStringLiteral("authScope"), [&] {
                WebSocketsDI::setup(registry);
                LocalNotificationDI::setup(registry);
                ConnectionDI::setup(registry);
            });
        };

        pushAuth();
        syncAwait(registry.allReady());
        // This reference keeps the provider alive after its scope is popped, so it can still be
        // questioned once disposed.
        auto first = registry.get<ServerPodWebSocketProvider>();
        QCOMPARE(*first->onConnectionStatusChanged().value(), StreamingStatus::disconnected);
        {
            // The block ends this reader before sign-out, so the closing is not recorded in its
            // events.
            QList<domain::DeviceConnectionDataEvent> events;
            auto records = registry.get<domain::ObserveConnectionDataUseCase>()->execute({}).subscribe(
                [&](const domain::DeviceConnectionDataEvent &e) { events << e; });
            // Early events may carry no connection data yet, so the wait goes on until the latest
            // one does.
            QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty() && events.last().data && events.last().data->connectionData,
                                     20000);
            QCOMPARE(events.last().data->connectionData->ip, QStringLiteral("185.23.104.17"));
        }

        syncAwait(registry.popScope()); // sign-out: the provider is disposed, the socket closes
        QTRY_COMPARE_WITH_TIMEOUT(m_world.client().streamingStatus(), StreamingStatus::disconnected, 15000);
        // Only remembered, whatever it is; the check at the end is that it never moves again.
        const StreamingStatus firstAfterSignOut = *first->onConnectionStatusChanged().value();

        m_world.clearRequests();
        pushAuth();
        syncAwait(registry.allReady());
        auto second = registry.get<ServerPodWebSocketProvider>();
        // Meaningful because first is still held: its address cannot have been reused for the new
        // provider.
        QVERIFY(second != first);
        QCOMPARE(*second->onConnectionStatusChanged().value(), StreamingStatus::disconnected);
        QTest::qWait(300);
        // Signing in alone opens nothing; the use case below is the first to read.
        QCOMPARE(m_world.upgrades(), 0);
        QList<domain::DeviceConnectionDataEvent> events;
        auto records = registry.get<domain::ObserveConnectionDataUseCase>()->execute({}).subscribe(
            [&](const domain::DeviceConnectionDataEvent &e) { events << e; });
        QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty() && events.last().data && events.last().data->connectionData, 20000);
        QCOMPARE(m_world.upgrades(), 1);
        // The disposed provider no longer reports anything.
        QCOMPARE(*first->onConnectionStatusChanged().value(), firstAfterSignOut);
        syncAwait(registry.popScope());
        QTRY_COMPARE_WITH_TIMEOUT(m_world.client().streamingStatus(), StreamingStatus::disconnected, 15000);
    }
};

// Runs with an event loop but no GUI; the timed waits in the tests keep that loop turning, which
// the sockets and timers need.
QTEST_GUILESS_MAIN(TestConnectionStreaming)
#include "test_connection_streaming.moc"
