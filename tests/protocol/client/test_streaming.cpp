/*
 * Runs the client's streaming channel against a real WebSocket server in the same process. Opening
 * the channel connects a socket and sends a ping; the first pong makes the status connected, after
 * which pushed frames are handed to the endpoint they name. The server records what it receives,
 * and the tests compare that with the statuses the client reported. Both ends share one thread and
 * its event loop, so whatever crosses the socket is polled for with QTRY macros, while the effects
 * of direct calls are checked at once.
 */
#include "core/async/sync_await.h"
#include "protocol/client/endpoint_handle.h"
#include "protocol/client/module_callers.h"
#include "support/test_key.h"

#include <QCoroTimer>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace corvane;
using namespace corvane::protocol;
using namespace std::chrono_literals;

namespace {

// A streaming server for one test: it records the frames it gets and the address each socket
// asked for, and answers "ping" with "pong" when told to.
struct StreamingServer
{
    QWebSocketServer server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
    // Accepted sockets in order of arrival; they are deleted by the destructor, and send() writes
    // to the newest.
    QList<QWebSocket *> sockets;
    QStringList frames;
    QList<QUrl> requestUrls;
    // Goes up on every disconnected signal of an accepted socket, so it says that a connection
    // ended.
    int closedByClient = 0;
    // Read for each incoming frame, so a test that wants silence must clear it before it opens the
    // channel.
    bool answerPing = true;

    StreamingServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it returns null.
            while (QWebSocket *s = server.nextPendingConnection()) {
                sockets << s;
                requestUrls << s->requestUrl();
                // The socket is also the context object of this connection, so the handler goes
                // away together with the socket it captured.
                QObject::connect(s, &QWebSocket::textMessageReceived, s, [this, s](const QString &text) {
                    frames << text;
                    if (answerPing && text.contains(QLatin1String("\"command\":\"ping\"")))
                        s->sendTextMessage(QStringLiteral("{\"command\":\"pong\"}"));
                });
                QObject::connect(s, &QWebSocket::disconnected, s, [this] { ++closedByClient; });
            }
        });
    }
    // The server hands its sockets over to whoever takes them.
    ~StreamingServer() { qDeleteAll(sockets); }
    // The api path is there to be replaced: the client has to ask for /websocket on the same host
    // and port, whatever path its base address has.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(server.serverPort()); }
    // Needs at least one accepted socket, since last() on an empty list is an error. The tests
    // call it once the client is connected, because the pong behind that status came from this
    // socket.
    void send(const QString &text) { sockets.last()->sendTextMessage(text); }
};

// The %1 takes the ip, which lets a test tell one push from another.
const QString statusPush = QStringLiteral(
    "{\"endpoint\":\"devices.deviceStatus\",\"object\":{\"className\":\"devices.DeviceConnectionStatus\",\"data\":"
    "{\"ip\":\"%1\",\"location\":null,\"isSecure\":true,\"dateTime\":\"2024-03-05T07:08:09Z\"}}}");

const QString cityPush =
    QStringLiteral("{\"endpoint\":\"location.uniqueCity\",\"object\":{\"className\":\"location.City\",\"data\":"
                   "{\"id\":1,\"name\":\"Oslo\",\"countryId\":2}}}");

} // namespace

class TestStreaming : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StreamingServer> m_server;
    std::shared_ptr<test::TestKey> m_key;
    std::unique_ptr<Client> m_client;
    QList<StreamingStatus> m_heard;

private Q_SLOTS:
    // Runs before each test, so every one gets its own server, key and client. The status listener
    // is added before anything is opened, so m_heard holds the statuses from the very first
    // change.
    void init()
    {
        m_server = std::make_unique<StreamingServer>();
        m_key = std::make_shared<test::TestKey>();
        m_client = std::make_unique<Client>(m_server->baseUrl(), m_key);
        // Bounds the wait for the server's first message. It is kept short because
        // silenceEndsTheConnection has to sit it out in full.
        m_client->setFirstMessageTimeout(300ms);
        m_heard.clear();
        m_client->addStreamingStatusListener([this] { m_heard << m_client->streamingStatus(); });
    }
    void cleanup()
    {
        // The client goes before the server, the reverse of init(), so its socket is closed while
        // the other end still exists.
        m_client.reset();
        m_server.reset();
    }

    // The scheme turns from https to wss or from http to ws, host and port stay, and the path
    // becomes /websocket. A key takes the place of the whole query; without one the query is left
    // as it was.
    void url_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https with path and key") << "https://corvane.example:8443/api/"
                                                 << "abc.def-ghi"
                                                 << "wss://corvane.example:8443/websocket?auth=abc.def-ghi";
        QTest::newRow("https with path, no key")
            << "https://corvane.example:8443/api/" << QString() << "wss://corvane.example:8443/websocket";
        QTest::newRow("http") << "http://127.0.0.1:8080/"
                              << "k"
                              << "ws://127.0.0.1:8080/websocket?auth=k";
        QTest::newRow("query kept without key") << "http://h/?x=1" << QString() << "ws://h/websocket?x=1";
        // Plus, slash and equals sign have a meaning of their own in addresses, so "k+/=" must
        // travel as k%2B%2F%3D. A bare plus could be read back as a space.
        QTest::newRow("query replaced by key") << "http://h/?x=1"
                                               << "k+/="
                                               << "ws://h/websocket?auth=k%2B%2F%3D";
    }
    void url()
    {
        QFETCH(QString, base);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // A null string in the table stands for no key at all. The test is isNull() and not
        // isEmpty(), as an empty key would still be a key.
        const auto k = key.isNull() ? std::nullopt : std::optional<QString>(key);
        // The fully encoded form is compared because the default one may decode some of the
        // escapes being checked.
        QCOMPARE(Client::streamingUrl(base, k).toString(QUrl::FullyEncoded), expected);
    }

    void pongMakesItConnected()
    {
        m_key->key = QStringLiteral("secret-token");
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::disconnected);
        syncAwait(m_client->openStreamingChannel());
        // value(0) gives a default instead of failing hard when nothing was heard.
        QCOMPARE(m_heard.value(0), StreamingStatus::connecting);
        // Awaiting the opening does not wait for the pong, so this status comes later, from the
        // event loop.
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        QCOMPARE(m_heard, (QList<StreamingStatus>{StreamingStatus::connecting, StreamingStatus::connected}));
        QCOMPARE(m_server->frames.value(0), QStringLiteral("{\"command\":\"ping\",\"args\":{}}"));
        QCOMPARE(m_server->requestUrls.value(0).path(), QStringLiteral("/websocket"));
        QCOMPARE(m_server->requestUrls.value(0).query(), QStringLiteral("auth=secret-token"));
        // A second open while one exists does nothing.
        syncAwait(m_client->openStreamingChannel());
        QCOMPARE(m_server->sockets.size(), 1);

        syncAwait(m_client->closeStreamingChannel());
        // The client's own status has changed by the time the close returns; the server learns of
        // it only when the event loop runs.
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::disconnected);
        QTRY_COMPARE(m_heard.last(), StreamingStatus::disconnected);
        QTRY_COMPARE(m_server->closedByClient, 1);
    }

    void silenceEndsTheConnection()
    {
        m_server->answerPing = false;
        syncAwait(m_client->openStreamingChannel());
        // The socket is open but nothing has been received, so the channel is still only
        // connecting. It leaves that state when the 300 ms from init() run out.
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::connecting);
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::disconnected);
        QTRY_COMPARE(m_server->closedByClient, 1);
        QCOMPARE(m_heard.last(), StreamingStatus::disconnected);
    }

    void latestPushIsHeldUntilTheFirstListener()
    {
        syncAwait(m_client->openStreamingChannel());
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        EndpointHandle &handle = m_client->modules().device.deviceStatus;
        m_server->send(statusPush.arg("1.1.1.1"));
        m_server->send(statusPush.arg("2.2.2.2"));
        // Frames are read in order: once the city is held, both statuses have been taken.
        m_server->send(cityPush);
        QTRY_COMPARE(m_client->modules().loca.uniqueCity.heldCount(), std::size_t(1));
        // Two statuses were pushed and one is held: the second took the place of the first.
        QCOMPARE(handle.heldCount(), std::size_t(1));

        QStringList ips;
        int done = 0;
        auto subscription = handle.listen(
            [&](const ProtocolObject &o) {
                QVERIFY(o.as<DeviceConnectionStatus>());
                ips << o.as<DeviceConnectionStatus>()->ip;
            },
            [&] { ++done; });
        QCOMPARE(ips, (QStringList{"2.2.2.2"}));
        m_server->send(statusPush.arg("3.3.3.3"));
        QTRY_COMPARE(ips.size(), 2);

        // A second listener replaces the first: the first one's stream is closed.
        QStringList replacementIps;
        int replacementDone = 0;
        auto replacement =
            handle.listen([&](const ProtocolObject &o) { replacementIps << o.as<DeviceConnectionStatus>()->ip; },
                          [&] { ++replacementDone; });
        // The first listener's done callback runs inside the second listen() call, so the count is
        // already 1.
        QCOMPARE(done, 1);
        m_server->send(statusPush.arg("4.4.4.4"));
        QTRY_COMPARE(replacementIps, (QStringList{"4.4.4.4"}));
        QCOMPARE(ips.size(), 2);

        // Reset closes the stream and gives a fresh one that holds again.
        handle.reset();
        QCOMPARE(replacementDone, 1);
        m_server->send(statusPush.arg("5.5.5.5"));
        // With no listener after the reset, the push is held again instead of reaching either of
        // the earlier callbacks.
        QTRY_COMPARE(handle.heldCount(), std::size_t(1));
        QCOMPARE(ips.size(), 2);
        QCOMPARE(replacementIps.size(), 1);
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::connected);
    }

    // Each row breaks a different step of reading a frame: finding the endpoint, finding the
    // class, parsing the text, and expecting an object at the top.
    void badFramesDropTheConnection_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("unknown endpoint")
            << QStringLiteral("{\"endpoint\":\"devices.nope\",\"object\":{\"className\":\"int\",\"data\":1}}");
        QTest::newRow("unknown class") << QStringLiteral(
            "{\"endpoint\":\"devices.deviceStatus\",\"object\":{\"className\":\"Nope\",\"data\":1}}");
        QTest::newRow("not JSON") << QStringLiteral("hello");
        QTest::newRow("not an object") << QStringLiteral("[1]");
    }
    void badFramesDropTheConnection()
    {
        QFETCH(QString, frame);
        syncAwait(m_client->openStreamingChannel());
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        m_server->send(QStringLiteral("{\"command\":\"anything\",\"args\":{}}")); // commands are ignored
        m_server->send(frame);
        // One unreadable frame ends the whole connection; it is not skipped. The same client can
        // open a new one afterwards.
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::disconnected);
        QTRY_COMPARE(m_server->closedByClient, 1);
        QCOMPARE(m_heard.last(), StreamingStatus::disconnected);
        // Pushes to "no call" endpoints are accepted on a new connection.
        syncAwait(m_client->openStreamingChannel());
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        m_server->send(
            QStringLiteral("{\"endpoint\":\"location.uniqueCity\",\"object\":{\"className\":\"location.City\",\"data\":"
                           "{\"id\":1,\"name\":\"Oslo\",\"countryId\":2}}}"));
        QTRY_COMPARE(m_client->modules().loca.uniqueCity.heldCount(), std::size_t(1));
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::connected);
    }

    void authKeyUpdates()
    {
        m_client->updateStreamingAuthKey(QStringLiteral("ignored")); // no socket: nothing is sent
        syncAwait(m_client->openStreamingChannel());
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        m_client->updateStreamingAuthKey(QStringLiteral("k2"));
        m_client->updateStreamingAuthKey(std::nullopt);
        // The three frames are the ping sent on opening and the two key updates. The update made
        // before there was a socket is neither sent nor queued, so "k2" is at index 1.
        QTRY_COMPARE(m_server->frames.size(), 3);
        QCOMPARE(m_server->frames[1], QStringLiteral("{\"command\":\"auth\",\"args\":{\"key\":\"k2\"}}"));
        // A missing key is sent as an explicit null, distinct from an empty string.
        QCOMPARE(m_server->frames[2], QStringLiteral("{\"command\":\"auth\",\"args\":{\"key\":null}}"));
    }

    void lostConnectivityCloses()
    {
        ValueStream<ConnectivityKind> connectivity(ConnectivityKind::none);
        m_client->attachConnectivityWatcher(connectivity); // an early "none" is dropped
        syncAwait(m_client->openStreamingChannel());
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        // Only a change to none closes the channel; moving to another kind of network leaves it
        // open.
        connectivity.add(ConnectivityKind::wifi);
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::connected);
        connectivity.add(ConnectivityKind::none);
        QTRY_COMPARE(m_client->streamingStatus(), StreamingStatus::disconnected);
        QTRY_COMPARE(m_server->closedByClient, 1);
    }

    void closeWhileTheKeyIsReadCallsTheOpeningOff()
    {
        // Holds the opening at the point where the key is read, before any socket exists, so that
        // the close below falls in between.
        m_key->delay = 150ms;
        // The task is kept without being awaited. Its body has already started, as the next check
        // shows, and stops at the delayed key.
        auto opening = m_client->openStreamingChannel();
        QVERIFY(m_client->isOpeningStreamingChannel());
        syncAwait(m_client->closeStreamingChannel());
        // Whoever awaits the cancelled opening gets an exception, not a quiet success. The task is
        // moved because syncAwait takes it over.
        QVERIFY_THROWS_EXCEPTION(std::exception, syncAwait(std::move(opening)));
        QVERIFY(!m_client->isOpeningStreamingChannel());
        // Connecting was never announced, since the opening was called off before it got that far.
        QCOMPARE(m_heard, QList<StreamingStatus>{StreamingStatus::disconnected});
        // Outlasts the 150 ms key delay, so an opening that carried on regardless would have
        // reached the server by now.
        QTest::qWait(200);
        QCOMPARE(m_server->sockets.size(), 0);
        QCOMPARE(m_client->streamingStatus(), StreamingStatus::disconnected);
    }

    void refusedOpenRaises()
    {
        // The address is taken while the server still listens; after the reset nothing accepts
        // connections on that port, and the connection is refused.
        const QString base = m_server->baseUrl();
        m_server.reset();
        Client client(base, nullptr);
        QVERIFY_THROWS_EXCEPTION(std::exception, syncAwait(client.openStreamingChannel()));
        QCOMPARE(client.streamingStatus(), StreamingStatus::disconnected);
        m_server = std::make_unique<StreamingServer>();
    }
};

QTEST_GUILESS_MAIN(TestStreaming)
#include "test_streaming.moc"
