#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "data/device_info/device_info_service.h"
#include "platform/device_identity.h"
#include "platform/linux/data_protection_linux.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QSettings>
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
    std::unique_ptr<DevServerProcess> m_server;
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
        QDBusConnection standIn = QDBusConnection::connectToBus(address, QStringLiteral("secret-service-stand-in"));
        QVERIFY(standIn.isConnected());
        QVERIFY(standIn.registerService(QStringLiteral("org.freedesktop.secrets")));
        QVERIFY(standIn.registerVirtualObject(QStringLiteral("/"), &m_secrets, QDBusConnection::SubPath));

        m_server = std::make_unique<DevServerProcess>();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        AppLocalization::init();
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
            syncAwait(first.auth->signIn(), 60s);
            QVERIFY(syncAwait(first.auth->isAuthorized()));
            // The weaker protection is never a silent one: the support report names it and why.
            const QString inUse = first.preferences->protectionInUse();
            QVERIFY2(inUse.contains(QStringLiteral("key file")) && inUse.contains(QStringLiteral("did not answer")),
                     qPrintable(inUse));
        }
        QVERIFY(m_secrets.calls > 0);
        QVERIFY(QFileInfo::exists(options.keyFilePath));
        const auto others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QVERIFY(!(QFileInfo(options.keyFilePath).permissions() & others));

        // The next start: the sealed session names the key file, so the silent keyring is not waited for.
        ClientStack next(*m_server, prefs, QString::fromLatin1(DevServerProcess::employeeEmail),
                         std::make_shared<platform::linux_impl::LinuxDataProtection>(options));
        syncAwait(next.preferences->initialize());
        QVERIFY(syncAwait(next.auth->isAuthorized(), 10s));
        QCOMPARE(syncAwait(next.serverPod->me()).email, QString::fromLatin1(DevServerProcess::employeeEmail));
    }

    // A session sealed under the Secret Service, and a start at which the keyring does not
    // answer: the session is not readable now, but it is not damaged either. It stays in the store
    // for a start at which the keyring answers, and nothing else is signed out.
    void aSilentKeyringAtStartKeepsTheStoredSession()
    {
        QTemporaryDir dir;
        platform::linux_impl::LinuxDataProtection::Options options;
        options.keychainService = QStringLiteral("corvane-keyring-hang-test");
        options.keychainKey = QStringLiteral("session-data-key");
        options.keyFilePath = dir.filePath(QStringLiteral("keys/session-data.key"));
        options.keychainTimeout = 2s;
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        // What a start with a working keyring leaves behind: header "CVP1", key source 'K', then
        // nonce, cipher text and tag that only the keyring's key opens.
        const QString sealed =
            QStringLiteral("sealed:") + QString::fromLatin1((QByteArray("CVP1K") + QByteArray(60, '\x42')).toBase64());
        {
            QSettings store(prefs, QSettings::IniFormat);
            store.setValue(QStringLiteral("session"), sealed);
            store.setValue(QStringLiteral("isAuthorized"), true);
        }
        {
            ClientStack start(*m_server, prefs, QString::fromLatin1(DevServerProcess::employeeEmail),
                              std::make_shared<platform::linux_impl::LinuxDataProtection>(options));
            syncAwait(start.preferences->initialize());
            QVERIFY(!syncAwait(start.auth->isAuthorized(), 20s));
            QVERIFY(!syncAwait(start.preferences->getSession(), 20s));
        }
        QSettings store(prefs, QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("session")).toString(), sealed);
        QVERIFY(store.value(QStringLiteral("isAuthorized")).toBool());
        // Nothing was sealed with the weaker key meanwhile.
        QVERIFY(!QFileInfo::exists(options.keyFilePath));
    }
};

QTEST_GUILESS_MAIN(TestSessionKeyringHang)
#include "test_session_keyring_hang.moc"
