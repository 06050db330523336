// The connectivity observer as the client uses it, over the adapters Wine (or Windows) shows.
//
// scripts/test-windows-adapters.sh runs this program in a network namespace of its own: at first only
// a loopback interface that is down (so: no connection), and, when the program asks for it through the
// folder in CORVANE_NETWORK_CHANGE_DIR, a new Ethernet-like interface with a private address. The
// observer must then read an Ethernet connection. Wine 8 accepts the change subscription but never
// calls it back, so under Wine the change is seen by reading again; on Windows the handler must report
// it by itself. CORVANE_EXPECTED_ADAPTERS lists the interfaces the script created the namespace with.

#include "platform/connectivity_observer.h"
#include "platform/windows/native/network_adapters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <windows.h>

using namespace corvane;
using platform::ConnectivityKind;

namespace {
bool runningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

QStringList adapterNames()
{
    QStringList names;
    for (const platform::native::NetworkAdapter &adapter : platform::native::listNetworkAdapters()) {
        names << QString::fromStdString(adapter.friendlyName);
        QStringList addresses;
        for (const platform::native::AdapterAddress &a : adapter.addresses)
            addresses << QString::fromStdString(a.text);
        qInfo().noquote() << "adapter" << names.last() << (adapter.isUp ? "up" : "down") << addresses.join(u' ');
    }
    return names;
}
} // namespace

class TestAdapterConnectivity : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::ConnectivityObserver> m_observer = platform::createConnectivityObserver();

private Q_SLOTS:
    void theAdaptersShownAreRead()
    {
        const QStringList names = adapterNames();
        QVERIFY(!names.isEmpty());
        const QString expected = qEnvironmentVariable("CORVANE_EXPECTED_ADAPTERS");
        if (expected.isEmpty())
            QSKIP("no list of the system's interfaces given (CORVANE_EXPECTED_ADAPTERS)");
        for (const QString &name : expected.split(u',', Qt::SkipEmptyParts))
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" is missing from ") + names.join(u',')));
        // Only a loopback interface that is down: no connection.
        QCOMPARE(m_observer->current(), ConnectivityKind::none);
    }

    void aNewInterfaceIsANewConnection()
    {
        const QString dir = qEnvironmentVariable("CORVANE_NETWORK_CHANGE_DIR");
        if (dir.isEmpty())
            QSKIP("no one to change the network (CORVANE_NETWORK_CHANGE_DIR)");
        QList<ConnectivityKind> reports;
        m_observer->start([&reports](ConnectivityKind kind) { reports << kind; });
        QCOMPARE(m_observer->current(), ConnectivityKind::none);

        QFile request(QDir(dir).filePath(QStringLiteral("change-requested")));
        QVERIFY(request.open(QIODevice::WriteOnly));
        request.close();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(dir).filePath(QStringLiteral("changed"))), 20000);

        QTRY_COMPARE_WITH_TIMEOUT(m_observer->current(), ConnectivityKind::ethernet, 10000);
        QVERIFY(adapterNames().contains(qEnvironmentVariable("CORVANE_NEW_ADAPTER", QStringLiteral("corvane0"))));
        if (runningUnderWine()) {
            // Wait a little for a report all the same, so the log says what Wine did.
            QTest::qWait(1500);
            qInfo().noquote() << "reports seen under Wine:" << reports.size();
            QVERIFY(reports.isEmpty() || reports.last() == ConnectivityKind::ethernet);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 10000);
            QCOMPARE(reports.last(), ConnectivityKind::ethernet);
        }
    }
};

QTEST_GUILESS_MAIN(TestAdapterConnectivity)
#include "test_adapter_connectivity.moc"
