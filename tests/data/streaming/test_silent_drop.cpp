// A network that swallows every packet to the server without a word (a dead Wi-Fi, a NAT that
// forgot the connection): the streaming connection notices through TCP keep-alive, leaves
// "connected" within about a minute, and comes back once packets flow again. The test runs in a
// network namespace of its own (root only), where an nftables rule drops the traffic to the
// development server on arrival, so the sender sees no error at all.

#include "support/connection_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;
using protocol::StreamingStatus;

namespace {

// Why the test cannot run here; empty when the process now lives in a namespace of its own with
// its loopback interface up.
QString enterOwnNetworkNamespace()
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root to create a network namespace (run the test as root)");
    if (QStandardPaths::findExecutable(QStringLiteral("nft")).isEmpty())
        return QStringLiteral("needs nft (Debian package nftables) to drop packets");
    // Before any thread exists: a namespace is a property of the calling thread, and every thread
    // Qt starts later inherits it.
    if (::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("cannot create a network namespace: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ::ioctl(fd, SIOCSIFFLAGS, &request) == 0);
    if (fd >= 0)
        ::close(fd);
    if (!up)
        return QStringLiteral("cannot bring the namespace's loopback interface up");
    return {};
}

QString s_whyNot;

bool nft(const QStringList &arguments, QString *output)
{
    QProcess process;
    process.start(QStringLiteral("nft"), arguments);
    const bool done =
        process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    *output = QString::fromLocal8Bit(process.readAllStandardError());
    return done;
}

} // namespace

class TestSilentDrop : public QObject
{
    Q_OBJECT

    ConnectionWorld m_world;

    void setDropping(bool dropping)
    {
        QString error;
        if (dropping) {
            const QString port = QString::number(m_world.server.url(QStringLiteral("/")).port());
            QVERIFY2(nft({QStringLiteral("add"), QStringLiteral("table"), QStringLiteral("inet"),
                          QStringLiteral("corvane_drop")},
                         &error),
                     qPrintable(error));
            QVERIFY2(nft({QStringLiteral("add"), QStringLiteral("chain"), QStringLiteral("inet"),
                          QStringLiteral("corvane_drop"), QStringLiteral("in"),
                          QStringLiteral("{ type filter hook input priority 0; }")},
                         &error),
                     qPrintable(error));
            QVERIFY2(nft({QStringLiteral("add"), QStringLiteral("rule"), QStringLiteral("inet"),
                          QStringLiteral("corvane_drop"), QStringLiteral("in"), QStringLiteral("tcp"),
                          QStringLiteral("dport"), port, QStringLiteral("drop")},
                         &error),
                     qPrintable(error));
        } else {
            QVERIFY2(nft({QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"),
                          QStringLiteral("corvane_drop")},
                         &error),
                     qPrintable(error));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!s_whyNot.isEmpty())
            QSKIP(qPrintable(QStringLiteral("silent-drop test skipped: ") + s_whyNot));
        QString error;
        QVERIFY2(m_world.start(&error), qPrintable(error));
        m_world.connectivityObserver->set(ConnectivityKind::ethernet);
    }

    void cleanupTestCase() { QTest::qWait(300); }

    void swallowedTrafficEndsTheConnectionAndItsReturnRestoresIt()
    {
        auto provider = m_world.provider(200ms);
        QList<WebSocketEndpoint::Entity> entities;
        Subscription reading = provider->onDeviceConnectionStatusChanged().subscribe(
            [&](const WebSocketEndpoint::Entity &e) { entities << e; });
        const auto status = [&] { return *provider->onConnectionStatusChanged().value(); };
        QTRY_COMPARE_WITH_TIMEOUT(status(), StreamingStatus::connected, 15000);

        setDropping(true);
        QElapsedTimer silent;
        silent.start();
        // Keep-alive: 30 s idle, then three unanswered probes 10 s apart. The bound only keeps a
        // broken build from hanging; the figure is printed, not judged.
        QTRY_VERIFY_WITH_TIMEOUT(status() != StreamingStatus::connected, 100000);
        qInfo("the dead connection was noticed after %lld s", silent.elapsed() / 1000);

        setDropping(false);
        // The server's status changes meanwhile: the returned connection carries the new one.
        m_world.setStatus(m_world.deviceId, QStringLiteral("95.104.8.33"), true);
        QTRY_COMPARE_WITH_TIMEOUT(status(), StreamingStatus::connected, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(entities.isEmpty() ? std::nullopt : pushedIp(entities.last()),
                                  std::optional<QString>(QStringLiteral("95.104.8.33")), 15000);
        provider->dispose();
    }
};

int main(int argc, char *argv[])
{
    s_whyNot = enterOwnNetworkNamespace();
    QCoreApplication app(argc, argv);
    TestSilentDrop test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_silent_drop.moc"
