#include "core/async/detach.h"
#include "core/async/sync_await.h"
#include "data/streaming/streaming_connection_handler.h"
#include "protocol/client/client.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace corvane;
using namespace std::chrono_literals;
using protocol::StreamingStatus;

namespace {
QCoro::Task<bool> answer(const bool *value)
{
    co_return *value;
}

QCoro::Task<bool> countAndAnswer(int *count, bool value)
{
    ++*count;
    co_return value;
}

// A server that holds every opening until told to refuse them all, as a server refusing a stale
// key does (401), so a refusal can be on its way while the test changes the scene.
struct RefusingServer
{
    QTcpServer server;
    QList<QPointer<QTcpSocket>> held;

    RefusingServer()
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                held << socket;
        });
        server.listen(QHostAddress::LocalHost);
    }

    bool requestArrived() const { return !held.isEmpty() && held.first() && held.first()->bytesAvailable() > 0; }

    void refuseAll()
    {
        for (const QPointer<QTcpSocket> &socket : std::as_const(held)) {
            if (!socket)
                continue;
            socket->write("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->flush();
            socket->disconnectFromHost();
        }
    }
};

// A server that takes every connection and drops it at once: each streaming attempt fails.
// Events are written to one list in the order they happen: "A" for an accepted attempt, and
// the first letter of each status the handler reports.
struct Scene
{
    QTcpServer server;
    QStringList events;
    bool network = true;
    std::unique_ptr<protocol::Client> client;
    std::unique_ptr<StreamingConnectionHandler> handler;

    Scene()
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                events << QStringLiteral("A");
                socket->abort();
                socket->deleteLater();
            }
        });
        server.listen(QHostAddress::LocalHost);
        client = std::make_unique<protocol::Client>(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()),
                                                    std::make_shared<protocol::NoAuthenticationKeyProvider>());
        handler = std::make_unique<StreamingConnectionHandler>(
            *client, [this] { return answer(&network); },
            [this](const StreamingConnectionHandlerState &state) { events << letter(state.status); },
            StreamingRetryTiming{20ms, 5});
    }

    static QString letter(StreamingStatus status)
    {
        switch (status) {
        case StreamingStatus::connected:
            return QStringLiteral("connected");
        case StreamingStatus::connecting:
            return QStringLiteral("connecting");
        case StreamingStatus::disconnected:
            return QStringLiteral("disconnected");
        case StreamingStatus::waitingToRetry:
            return QStringLiteral("W");
        }
        return {};
    }
};

const QStringList countDown{"W", "W", "W", "W", "W"};
} // namespace

class TestStreamingConnectionHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedAttemptsAreRetriedAfterAFullCountDown()
    {
        Scene scene;
        QVERIFY(scene.server.isListening());
        syncAwait(scene.handler->connect()); // never raises, also when the attempt fails
        QTRY_VERIFY_WITH_TIMEOUT(scene.events.size() >= 21, 10000);
        // Every attempt is announced as it starts, the failing ones too.
        const QStringList cycle = QStringList{"connecting", "A"} + countDown;
        QCOMPARE(scene.events.mid(0, 21), cycle + cycle + cycle);
        QVERIFY(scene.handler->keepAlive());
    }

    void withoutNetworkNothingIsTriedOrReportedUntilItReturns()
    {
        Scene scene;
        scene.network = false;
        syncAwait(scene.handler->connect()); // the first attempt does not ask
        const QStringList firstAttempt = QStringList{"connecting", "A"} + countDown;
        QTRY_COMPARE_WITH_TIMEOUT(scene.events, firstAttempt, 5000);
        QTest::qWait(300); // fifteen more ticks, each only a check
        QCOMPARE(scene.events, firstAttempt);
        QCOMPARE(scene.handler->countdown(), 0);

        scene.events.clear();
        scene.network = true;
        // The next tick opens at once: the attempt comes before any count-down.
        QTRY_VERIFY_WITH_TIMEOUT(scene.events.size() >= 3, 5000);
        QCOMPARE(scene.events.mid(0, 3), QStringList({"connecting", "A", "W"}));
    }

    void closedOrDisposedHandlerStaysQuiet()
    {
        Scene scene;
        syncAwait(scene.handler->connect());
        QTRY_VERIFY_WITH_TIMEOUT(scene.events.size() >= 2, 5000);
        scene.handler->dispose();
        scene.handler->close();
        const QStringList seen = scene.events;
        QTest::qWait(300);
        QCOMPARE(scene.events, seen);
        QVERIFY(!scene.handler->keepAlive());
    }

    // The handler is replaced (a VPN change, a sign-out) while the server's refusal of its opening
    // is on its way: the refusal must reach nothing of the handler that is gone, so no renewal is
    // asked for on its behalf and nothing crashes; the next handler is untouched.
    void replacedWhileARefusalIsQueued()
    {
        RefusingServer server;
        QVERIFY(server.server.isListening());
        protocol::Client client(QStringLiteral("http://127.0.0.1:%1/").arg(server.server.serverPort()),
                                std::make_shared<protocol::NoAuthenticationKeyProvider>());
        const bool yes = true;
        int checks = 0;
        int renewals = 0;
        int lost = 0;
        StreamingSessionHooks hooks{[&checks] { return countAndAnswer(&checks, true); },
                                    [&renewals] { return countAndAnswer(&renewals, true); }, [&lost] { ++lost; }};
        auto handler = std::make_unique<StreamingConnectionHandler>(
            client, [&yes] { return answer(&yes); }, [](const StreamingConnectionHandlerState &) {},
            StreamingRetryTiming{20ms, 5}, hooks);
        detach(handler->connect(), QStringLiteral("test opening"));
        QTRY_VERIFY_WITH_TIMEOUT(server.requestArrived(), 5000);
        QCOMPARE(checks, 1);

        handler.reset();
        int nextRenewals = 0;
        StreamingSessionHooks nextHooks{[&checks] { return countAndAnswer(&checks, true); },
                                        [&nextRenewals] { return countAndAnswer(&nextRenewals, true); }, [] {}};
        StreamingConnectionHandler next(
            client, [&yes] { return answer(&yes); }, [](const StreamingConnectionHandlerState &) {},
            StreamingRetryTiming{20ms, 5}, nextHooks);
        server.refuseAll();
        QTRY_COMPARE_WITH_TIMEOUT(client.streamingStatus(), StreamingStatus::disconnected, 5000);
        QTest::qWait(50);
        QCOMPARE(renewals, 0);
        QCOMPARE(lost, 0);
        QCOMPARE(nextRenewals, 0);
        next.dispose();
    }
};

QTEST_GUILESS_MAIN(TestStreamingConnectionHandler)
#include "test_streaming_connection_handler.moc"
