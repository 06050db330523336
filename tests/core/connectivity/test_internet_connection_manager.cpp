// Runs the real connectivity observer inside a network namespace of its own, on a veth pair the
// test creates there. Only root can make the namespace; everyone else gets a clear skip. Nothing
// outside the namespace is touched.
#include "core/async/sync_await.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/vpn/vpn_connection_manager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <unistd.h>

using namespace corvane;

namespace {
QString g_skipReason;

// Before Qt starts any thread: the namespace belongs to the calling thread, and every child
// process (the `ip` calls) inherits it.
void enterOwnNetworkNamespace()
{
    if (geteuid() != 0) {
        g_skipReason = QStringLiteral("needs root to create a network namespace (run as root to include it)");
        return;
    }
    if (unshare(CLONE_NEWNET) != 0)
        g_skipReason = QStringLiteral("unshare(CLONE_NEWNET) failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
}

bool ip(const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("ip %1: %2")
                     .arg(arguments.join(' '), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}
} // namespace

class TestInternetConnectionManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!g_skipReason.isEmpty())
            QSKIP(qPrintable(g_skipReason));
        if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
            QSKIP("iproute2 (ip) is not installed");
    }

    void linkDownIsNoneAndUpIsBack()
    {
        QString error;
        // A veth pair: only one end carries an address beyond link-local, and a pair has its
        // carrier only while both ends are up.
        QVERIFY2(ip({"link", "add", "corvtest0", "type", "veth", "peer", "name", "corvtest1"}, &error),
                 qPrintable(error));
        QVERIFY2(ip({"addr", "add", "10.213.7.1/24", "dev", "corvtest0"}, &error), qPrintable(error));
        QVERIFY2(ip({"link", "set", "corvtest1", "up"}, &error), qPrintable(error));
        QVERIFY2(ip({"link", "set", "corvtest0", "up"}, &error), qPrintable(error));

        auto manager = InternetConnectionManager::create();
        QTRY_VERIFY_WITH_TIMEOUT(manager->hasInternet(), 5000);
        QList<ConnectivityKind> seen;
        auto subscription = manager->onConnectivityChanged().subscribe([&](ConnectivityKind k) { seen << k; });

        QVERIFY2(ip({"link", "set", "corvtest0", "down"}, &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(manager->currentKind(), ConnectivityKind::none, 5000);

        QVERIFY2(ip({"link", "set", "corvtest0", "up"}, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(manager->hasInternet(), 5000);
        QVERIFY(seen.contains(ConnectivityKind::none));
        QVERIFY(seen.last() != ConnectivityKind::none);
    }

    // A VPN adapter coming up beside the connection (a split tunnel: no default route, the kind
    // stays) is still reported, so the VPN check runs; and so is its going away.
    void aVpnAdapterBesideTheConnectionIsReported()
    {
        QString error;
        auto manager = InternetConnectionManager::create();
        QTRY_VERIFY_WITH_TIMEOUT(manager->hasInternet(), 5000);
        const ConnectivityKind kind = manager->currentKind();
        int reports = 0;
        auto subscription = manager->onConnectivityChanged().subscribe([&](ConnectivityKind) { ++reports; });
        reports = 0;
        VpnConnectionManager vpn;
        QVERIFY(!syncAwait(vpn.isVpnActive()));

        QVERIFY2(ip({"link", "add", "corvvpn0", "type", "veth", "peer", "name", "corvvpn1"}, &error),
                 qPrintable(error));
        QVERIFY2(ip({"addr", "add", "10.8.0.2/24", "dev", "corvvpn0"}, &error), qPrintable(error));
        QVERIFY2(ip({"link", "set", "corvvpn1", "up"}, &error), qPrintable(error));
        QVERIFY2(ip({"link", "set", "corvvpn0", "up"}, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(reports > 0, 5000);
        QCOMPARE(manager->currentKind(), kind);
        QVERIFY(syncAwait(vpn.isVpnActive()));

        reports = 0;
        QVERIFY2(ip({"link", "del", "corvvpn0"}, &error), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(reports > 0, 5000);
        QVERIFY(!syncAwait(vpn.isVpnActive()));
    }
};

int main(int argc, char **argv)
{
    enterOwnNetworkNamespace();
    QCoreApplication app(argc, argv);
    TestInternetConnectionManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_internet_connection_manager.moc"
