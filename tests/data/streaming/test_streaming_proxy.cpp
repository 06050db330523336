// The streaming connection and the calls through a real HTTP proxy (Debian's tinyproxy, started
// here on loopback): the connection is tunnelled with CONNECT, a proxy that refuses the tunnel
// gives a clear error and the usual retry, and a proxy that stops forwarding while its socket still
// takes our bytes is noticed through the connection's ping. The client is pointed at the proxy
// directly because the system's proxy settings never serve loopback addresses.

#include "core/async/sync_await.h"
#include "core/errors/socket_error.h"
#include "protocol/client/module_callers.h"
#include "support/connection_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using protocol::StreamingStatus;

namespace {

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// One tinyproxy in the foreground with a configuration of its own.
class Tinyproxy
{
public:
    // `extra` lines are added to the configuration (e.g. a ConnectPort that refuses the tunnel).
    QString start(const QString &extra = {})
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"),
                                                           {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
        if (exe.isEmpty())
            return QStringLiteral("needs tinyproxy (scripts/install-deps.sh)");
        m_port = freePort();
        QFile config(m_folder.filePath(QStringLiteral("tinyproxy.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the proxy's configuration");
        config.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 600\nMaxClients 20\nLogLevel Connect\n"
                                    "LogFile \"%2\"\nAllow 127.0.0.1\n%3\n")
                         .arg(m_port)
                         .arg(logPath(), extra)
                         .toUtf8());
        config.close();
        m_process.start(exe, {QStringLiteral("-d"), QStringLiteral("-c"), config.fileName()});
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("tinyproxy did not start");
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            if (probe.waitForConnected(100))
                return {};
            QTest::qWait(50);
        }
        return QStringLiteral("tinyproxy does not listen");
    }
    ~Tinyproxy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            signal(SIGCONT);
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
        }
    }

    QNetworkProxy proxy() const { return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port); }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    // How many requests with `method` the proxy has logged.
    int logged(const QByteArray &method) const
    {
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        int count = 0;
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.contains("Request (file descriptor") && line.contains("): " + method + ' '))
                ++count;
        }
        return count;
    }

private:
    QString logPath() const { return m_folder.filePath(QStringLiteral("tinyproxy.log")); }

    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace

class TestStreamingProxy : public QObject
{
    Q_OBJECT

    ConnectionWorld m_world;

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {QStringLiteral("/usr/bin")}).isEmpty())
            QSKIP("needs tinyproxy (scripts/install-deps.sh)");
        QString error;
        QVERIFY2(m_world.start(&error), qPrintable(error));
        m_world.connectivityObserver->set(ConnectivityKind::ethernet);
    }
    void cleanup() { m_world.client().setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy)); }

    void streamingAndCallsGoThroughTheProxy()
    {
        Tinyproxy proxy;
        const QString why = proxy.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        protocol::Client &client = m_world.client();
        client.setProxy(proxy.proxy());
        m_world.clearRequests();
        syncAwait(client.openStreamingChannel());
        QTRY_COMPARE_WITH_TIMEOUT(client.streamingStatus(), StreamingStatus::connected, 15000);
        (void)syncAwait(client.modules().employee.me.call());
        QCOMPARE(m_world.upgrades(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(proxy.logged("CONNECT"), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(proxy.logged("POST") >= 1, 5000);
        syncAwait(client.closeStreamingChannel());
    }

    // A 403 from the proxy is the proxy's refusal, not the server refusing the key.
    void aRefusedTunnelFailsTheAttemptAndIsRetried()
    {
        Tinyproxy proxy;
        const QString why = proxy.start(QStringLiteral("ConnectPort 1"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        protocol::Client &client = m_world.client();
        client.setProxy(proxy.proxy());
        QString error;
        try {
            syncAwait(client.openStreamingChannel());
        } catch (const SocketError &e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.contains(QStringLiteral("the proxy 127.0.0.1:")), qPrintable(error));
        QCOMPARE(client.streamingStatus(), StreamingStatus::disconnected);

        auto provider = m_world.provider(100ms);
        QList<StreamingStatus> heard;
        Subscription watching =
            provider->onConnectionStatusChanged().subscribe([&](const StreamingStatus &s) { heard << s; });
        // The connection opens with the first reader of a pushed stream.
        Subscription reading = provider->onDeviceConnectionStatusChanged().subscribe([](const auto &) {});
        QTRY_VERIFY_WITH_TIMEOUT(proxy.logged("CONNECT") >= 3, 20000); // the first, then two retries
        QVERIFY(heard.contains(StreamingStatus::waitingToRetry));
        QVERIFY(!heard.contains(StreamingStatus::connected));
        provider->dispose();
    }

    // The proxy process stopped: its socket still takes our bytes (TCP keep-alive is answered), but
    // nothing is forwarded any more. The connection's ping after 30 s of silence finds out.
    void aProxyThatStopsForwardingIsNoticed()
    {
        Tinyproxy proxy;
        const QString why = proxy.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        m_world.client().setProxy(proxy.proxy());
        auto provider = m_world.provider(200ms);
        Subscription reading = provider->onDeviceConnectionStatusChanged().subscribe([](const auto &) {});
        const auto status = [&] { return *provider->onConnectionStatusChanged().value(); };
        QTRY_COMPARE_WITH_TIMEOUT(status(), StreamingStatus::connected, 15000);

        proxy.signal(SIGSTOP);
        QElapsedTimer stopped;
        stopped.start();
        // 30 s without a frame, then 10 s for the answer; the bound only keeps a broken build from
        // hanging, the figure is printed, not judged.
        QTRY_VERIFY_WITH_TIMEOUT(status() != StreamingStatus::connected, 100000);
        qInfo("the stopped proxy was noticed after %lld s", stopped.elapsed() / 1000);

        proxy.signal(SIGCONT);
        QTRY_COMPARE_WITH_TIMEOUT(status(), StreamingStatus::connected, 60000);
        provider->dispose();
    }
};

QTEST_GUILESS_MAIN(TestStreamingProxy)
#include "test_streaming_proxy.moc"
