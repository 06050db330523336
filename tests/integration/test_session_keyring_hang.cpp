/*
 * Signs in against a development server while the secret service on a private session bus swallows
 * calls, then checks that a second client stack can still read the session. The setup goes in a
 * fixed order: bus, exported address, silent service, server, device identity. The two stacks
 * share the server, the preferences file and the key options, but no objects, so the second has to
 * restore the session from what the first left on disk.
 */
#include "client_stack.h"
#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "data/device_info/device_info_service.h"
#include "platform/device_identity.h"
#include "platform/linux/data_protection_linux.h"
#include "support/fixed_identity.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {
// Owns org.freedesktop.secrets and takes every call without ever answering: a keyring waiting for
// a password nobody will type.
class SilentSecretService : public QDBusVirtualObject
{
public:
    int calls = 0;
    // Returning false would make Qt send an error reply, and the caller would fail at once instead
    // of hanging.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override
    {
        ++calls;
        return true; // "handled": no reply goes out
    }
    QString introspect(const QString &) const override { return {}; }
};
} // namespace

class TestSessionKeyringHang : public QObject
{
    Q_OBJECT

    PrivateSessionBus m_bus;
    // Created in initTestCase, so a run skipped for lack of a bus daemon never starts a server.
    std::unique_ptr<DevServerProcess> m_server;
    // The bus connection does not own the registered object, so it lives as long as the test
    // class.
    SilentSecretService m_secrets;

private Q_SLOTS:
    void initTestCase()
    {
        if (!PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        const QString address = m_bus.start();
        QVERIFY2(!address.isEmpty(), "the private session bus did not start");
        // Before anything opens the session bus: the keychain library must find this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        // A named connection of its own, apart from the default session connection. Qt keeps it
        // open under that name after this local handle is gone, so the service outlasts
        // initTestCase.
        QDBusConnection standIn = QDBusConnection::connectToBus(address, QStringLiteral("secret-service-stand-in"));
        QVERIFY(standIn.isConnected());
        QVERIFY(standIn.registerService(QStringLiteral("org.freedesktop.secrets")));
        // SubPath routes calls for paths below "/" to the same object, so whichever path is
        // addressed meets the same silence.
        QVERIFY(standIn.registerVirtualObject(QStringLiteral("/"), &m_secrets, QDBusConnection::SubPath));

        m_server = std::make_unique<DevServerProcess>();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        AppLocalization::init();
        // Set before init() below, so that the device is described by these fixed values rather
        // than by the machine running the test.
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QStringLiteral("KEYRING-TEST-SN"), QStringLiteral("uuid-3"),
                                    QStringLiteral("Model 3"), QStringLiteral("PC-3")}));
        syncAwait(DeviceInfoService::init());
    }

    void signInCompletesAndTheSessionIsReadableNextStart()
    {
        QTemporaryDir dir;
        platform::linux_impl::LinuxDataProtection::Options options;
        options.keychainService = QStringLiteral("corvane-keyring-hang-test");
        options.keychainKey = QStringLiteral("session-data-key");
        options.keyFilePath = dir.filePath(QStringLiteral("keys/session-data.key"));
        options.keychainTimeout = 2s; // the product waits 30 s
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            ClientStack first(*m_server, prefs, QString::fromLatin1(DevServerProcess::employeeEmail),
                              std::make_shared<platform::linux_impl::LinuxDataProtection>(options));
            syncAwait(first.preferences->initialize());
            // The limit leaves room for many keychain timeouts of 2 s in a row, while a wait
            // without end still fails the test.
            syncAwait(first.auth->signIn(), 60s);
            QVERIFY(syncAwait(first.auth->isAuthorized()));
        }
        // Proves the keyring was really asked; otherwise the test could pass without ever meeting
        // the hang.
        QVERIFY(m_secrets.calls > 0);
        QVERIFY(QFileInfo::exists(options.keyFilePath));
        // No group or other read or write bit may be set: mode 0600 leaves nothing under this
        // mask, while 0640 leaves ReadGroup and fails.
        const auto others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QVERIFY(!(QFileInfo(options.keyFilePath).permissions() & others));

        // The next start: the sealed session names the key file, so the silent keyring is not waited for.
        ClientStack next(*m_server, prefs, QString::fromLatin1(DevServerProcess::employeeEmail),
                         std::make_shared<platform::linux_impl::LinuxDataProtection>(options));
        syncAwait(next.preferences->initialize());
        QVERIFY(syncAwait(next.auth->isAuthorized(), 10s));
        // Goes beyond the local answer of isAuthorized(): the restored session must also work for
        // a call that returns the right user.
        QCOMPARE(syncAwait(next.serverPod->me()).email, QString::fromLatin1(DevServerProcess::employeeEmail));
    }
};

QTEST_GUILESS_MAIN(TestSessionKeyringHang)
#include "test_session_keyring_hang.moc"
