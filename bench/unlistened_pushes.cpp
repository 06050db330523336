// A server that pushes to an endpoint nobody listens to: the client keeps only the latest push, so
// its memory stays put however long the server goes on. A local streaming server (Qt WebSockets)
// answers the client's ping and then pushes PUSHES cities to "location.uniqueCity", which no screen
// follows. Ends with
//   unlistened_pushes rss_growth_kb=G pushes=N   (target G < 1024)
#include "core/async/sync_await.h"
#include "protocol/client/client.h"
#include "protocol/client/endpoint_handle.h"
#include "protocol/client/module_callers.h"
#include "protocol/entities/devices.h"
#include "support/test_key.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>

using namespace corvane;

namespace {

long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

QString cityPush(int i)
{
    return QStringLiteral("{\"endpoint\":\"location.uniqueCity\",\"object\":{\"className\":\"location.City\",\"data\":"
                          "{\"id\":%1,\"name\":\"City number %1\",\"countryId\":%2}}}")
        .arg(i)
        .arg(i % 250);
}

QString statusPush(const QString &ip)
{
    return QStringLiteral("{\"endpoint\":\"devices.deviceStatus\",\"object\":{\"className\":"
                          "\"devices.DeviceConnectionStatus\",\"data\":{\"ip\":\"%1\",\"location\":null,"
                          "\"isSecure\":true,\"dateTime\":\"2024-03-05T07:08:09Z\"}}}")
        .arg(ip);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = false;
    int pushes = qEnvironmentVariableIntValue("SOAK_UNLISTENED_PUSHES", &ok);
    if (!ok)
        pushes = 100'000;

    QWebSocketServer server(QStringLiteral("bench"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "unlistened_pushes: no local port\n");
        return 1;
    }
    QWebSocket *socket = nullptr;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        while (QWebSocket *s = server.nextPendingConnection()) {
            socket = s;
            QObject::connect(s, &QWebSocket::textMessageReceived, s, [s](const QString &text) {
                if (text.contains(QLatin1String("\"command\":\"ping\"")))
                    s->sendTextMessage(QStringLiteral("{\"command\":\"pong\"}"));
            });
        }
    });

    protocol::Client client(QStringLiteral("http://127.0.0.1:%1/api/").arg(server.serverPort()),
                            std::make_shared<test::TestKey>(QStringLiteral("bench-key")));
    syncAwait(client.openStreamingChannel());
    if (!QTest::qWaitFor([&] { return socket && client.streamingStatus() == protocol::StreamingStatus::connected; },
                         10000)) {
        std::fprintf(stderr, "unlistened_pushes: the streaming connection did not come up\n");
        return 1;
    }
    protocol::EndpointHandle &city = client.modules().loca.uniqueCity;

    // Frames are read in order: a status pushed after a batch, to an endpoint this program does
    // follow, says that the client has read the whole batch.
    QString lastMarker;
    auto marking = client.modules().device.deviceStatus.listen([&](const protocol::ProtocolObject &o) {
        if (const auto *status = o.as<protocol::DeviceConnectionStatus>())
            lastMarker = status->ip;
    });
    int sent = 0;
    const auto pushBatch = [&](int count) {
        for (int i = 0; i < count; ++i)
            socket->sendTextMessage(cityPush(++sent));
        const QString marker = QStringLiteral("10.0.%1.%2").arg(sent / 256 % 256).arg(sent % 256);
        socket->sendTextMessage(statusPush(marker));
        return QTest::qWaitFor([&] { return lastMarker == marker; }, 20000);
    };
    // Warm up every path (first allocations, socket buffers), then measure.
    if (!pushBatch(2000)) {
        std::fprintf(stderr, "unlistened_pushes: the warm-up pushes did not arrive\n");
        return 1;
    }
    QTest::qWait(200);
    const long before = rssKb();
    constexpr int batch = 1000;
    for (int done = 0; done < pushes; done += batch) {
        if (!pushBatch(qMin(batch, pushes - done))) {
            std::fprintf(stderr, "unlistened_pushes: pushes stopped arriving after %d\n", done);
            return 1;
        }
    }
    QTest::qWait(500);
    const long after = rssKb();
    const bool connected = client.streamingStatus() == protocol::StreamingStatus::connected;
    std::printf("client rss before=%ld kB after=%ld kB, held=%zu, still connected=%s\n", before, after,
                city.heldCount(), connected ? "yes" : "no");
    std::printf("unlistened_pushes rss_growth_kb=%ld pushes=%d\n", after - before, pushes);
    return connected ? 0 : 1;
}
