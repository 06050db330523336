#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "data/device_info/device_info_service.h"
#include "platform/device_identity.h"
#include "platform/linux/aes_gcm.h"
#include "platform/linux/data_protection_linux.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

// A secret as the Secret Service hands it out: (session, parameters, value, content type).
struct SecretValue
{
    // The order of the fields is their order on the wire, and both operators below must keep to
    // it.
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};
Q_DECLARE_METATYPE(SecretValue)

QDBusArgument &operator<<(QDBusArgument &argument, const SecretValue &secret)
{
    // The structure brackets make the four fields one D-Bus value; without them they would be
    // written as four separate ones.
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SecretValue &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

using SecretMap = QMap<QDBusObjectPath, SecretValue>;
// The alias is needed here: the comma in the map's type would split the macro's argument in two.
Q_DECLARE_METATYPE(SecretMap)

namespace {
// Unlock answers with this path and the Completed signal is sent from it. They must stay the same
// object, or a client waiting on the prompt never hears its end.
const QString kPrompt = QStringLiteral("/org/freedesktop/secrets/prompt/p1");
const QString kItem = QStringLiteral("/org/freedesktop/secrets/collection/login/1");

// A Secret Service holding one item, the data key. Unlocked, it hands the key out. Locked, the
// search finds the item among the locked ones, the unlock asks for a prompt, and the prompt ends
// dismissed, as when the user presses Escape on the unlock dialog: the keychain library then
// reports "not found" although the item is there.
class KeyringStandIn : public QDBusVirtualObject
{
public:
    // Not owned: it points at the test class's connection and must be set before the object is
    // registered, since every answer is sent through it.
    QDBusConnection *connection = nullptr;
    // Method names in order of arrival, kept across starts until a test clears them.
    QStringList calls;
    bool locked = false;
    QByteArray key; // the stored secret (the data key in base64); empty: no item

    // Calls are told apart by method name alone, whatever their path or interface. Each branch
    // sends its own answer, so the result is true even for a refused call; false would make Qt
    // DBus treat the call as unhandled.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        const QString member = message.member();
        calls << member;
        if (member == QLatin1String("GetAll")) {
            QVariantMap properties;
            properties.insert(QStringLiteral("Collections"),
                              QVariant::fromValue(QList<QDBusObjectPath>{
                                  QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))}));
            reply(message, {properties});
        } else if (member == QLatin1String("OpenSession")) {
            // Only the plain algorithm is offered, so GetSecrets can hand out the key bytes as
            // they are. A client that proposes an encrypted transfer first gets NotSupported and
            // can ask again with plain.
            if (message.arguments().value(0).toString() != QLatin1String("plain")) {
                connection->send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                          QStringLiteral("plain only")));
                return true;
            }
            reply(message,
                  {QVariant::fromValue(QDBusVariant(QString())),
                   QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/session/s1")))});
        } else if (member == QLatin1String("SearchItems")) {
            // The answer is two lists, unlocked items first and locked ones second. With a key
            // stored and locked set, the first is empty and the second holds kItem; without a key
            // both are empty.
            const QList<QDBusObjectPath> found{QDBusObjectPath(kItem)};
            const QList<QDBusObjectPath> none;
            if (key.isEmpty())
                reply(message, {QVariant::fromValue(none), QVariant::fromValue(none)});
            else
                reply(message,
                      {QVariant::fromValue(locked ? none : found), QVariant::fromValue(locked ? found : none)});
        } else if (member == QLatin1String("Unlock")) {
            // Nothing is unlocked at once: the empty list together with a prompt path tells the
            // client to run that prompt.
            reply(message,
                  {QVariant::fromValue(QList<QDBusObjectPath>{}), QVariant::fromValue(QDBusObjectPath(kPrompt))});
        } else if (member == QLatin1String("Prompt")) {
            reply(message, {});
            // The signal follows 50 ms after the reply, so the client has its answer to Prompt
            // before the prompt completes. The timer needs a running event loop.
            QTimer::singleShot(50, [this] {
                QDBusMessage done = QDBusMessage::createSignal(kPrompt, QStringLiteral("org.freedesktop.Secret.Prompt"),
                                                               QStringLiteral("Completed"));
                // The first argument is the "dismissed" flag, the second the prompt's result, here
                // an empty list of unlocked objects.
                done << true << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QList<QDBusObjectPath>{})));
                connection->send(done);
            });
        } else if (member == QLatin1String("GetSecrets")) {
            SecretMap secrets;
            // A locked item is left out of the map; the call itself still succeeds.
            if (!locked && !key.isEmpty())
                secrets.insert(QDBusObjectPath(kItem),
                               SecretValue{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/session/s1")),
                                           {},
                                           key,
                                           QStringLiteral("text/plain")});
            reply(message, {QVariant::fromValue(secrets)});
        } else {
            connection->send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member));
        }
        return true;
    }
    QString introspect(const QString &) const override { return {}; }

private:
    // Takes one list entry per output argument, so an empty list is a reply without a body, as
    // Prompt needs.
    void reply(const QDBusMessage &message, const QVariantList &arguments)
    {
        QDBusMessage answer = message.createReply();
        answer.setArguments(arguments);
        connection->send(answer);
    }
};

// The log is turned into text so that a test can search it for part of a request path.
QByteArray requestLog(DevServerProcess &server)
{
    return QJsonDocument(server.controlGet(QStringLiteral("requests")).toArray()).toJson();
}
} // namespace

class TestSessionSealing : public QObject
{
    Q_OBJECT

    PrivateSessionBus m_bus;
    // QDBusConnection has no default constructor, so this begins as an unconnected one with an
    // empty name and is replaced in initTestCase.
    QDBusConnection m_standIn{QString()};
    KeyringStandIn m_secrets;
    std::unique_ptr<DevServerProcess> m_server;

    // The key file lies in a subfolder that a new temporary directory does not have yet. One test
    // creates that folder itself, another puts a plain file in its place.
    platform::linux_impl::LinuxDataProtection::Options options(const QTemporaryDir &dir, bool keychain) const
    {
        platform::linux_impl::LinuxDataProtection::Options o;
        o.keychainService = QStringLiteral("corvane-sealing-test");
        o.keychainKey = QStringLiteral("session-data-key");
        o.keyFilePath = dir.filePath(QStringLiteral("keys/session-data.key"));
        o.useKeychain = keychain;
        o.keychainTimeout = 5s;
        return o;
    }
    // Each call makes a new LinuxDataProtection, so a key held in memory by one start cannot
    // answer for the next: it has to come from the keyring or the key file again.
    std::unique_ptr<ClientStack> stack(const QString &prefs,
                                       const platform::linux_impl::LinuxDataProtection::Options &o)
    {
        auto s = std::make_unique<ClientStack>(*m_server, prefs, QString::fromLatin1(DevServerProcess::employeeEmail),
                                               std::make_shared<platform::linux_impl::LinuxDataProtection>(o));
        syncAwait(s->preferences->initialize());
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class.
        if (!PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        const QString address = m_bus.start();
        QVERIFY2(!address.isEmpty(), "the private session bus did not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        m_standIn = QDBusConnection::connectToBus(address, QStringLiteral("secret-service-stand-in"));
        QVERIFY(m_standIn.isConnected());
        m_secrets.connection = &m_standIn;
        // Qt DBus can only marshal custom types that are registered, so both come before the first
        // GetSecrets.
        qDBusRegisterMetaType<SecretValue>();
        qDBusRegisterMetaType<SecretMap>();
        QVERIFY(m_standIn.registerService(QStringLiteral("org.freedesktop.secrets")));
        // SubPath lets this one object answer for the collection, session, item and prompt paths
        // below the root.
        QVERIFY(m_standIn.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), &m_secrets,
                                                QDBusConnection::SubPath));

        m_server = std::make_unique<DevServerProcess>();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        AppLocalization::init();
        // The factory goes in before init(), so that the device data is the fixed set and not this
        // machine's.
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QStringLiteral("SEALING-TEST-SN"), QStringLiteral("uuid-4"),
                                    QStringLiteral("Model 4"), QStringLiteral("PC-4")}));
        syncAwait(DeviceInfoService::init());
    }

    // Signed in under the keyring; at the next start the keyring is locked and its unlock prompt
    // dismissed, which answers "not found" although the key is there: that start goes to the
    // sign-in page and keeps the sealed session. The start after, with the keyring unlocked, is
    // signed in.
    void aDismissedUnlockPromptKeepsTheSessionForTheNextStart()
    {
        QTemporaryDir dir;
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        const auto o = options(dir, true);
        m_secrets.locked = false;
        m_secrets.key = platform::linux_impl::randomBytes(32).toBase64();
        {
            auto first = stack(prefs, o);
            syncAwait(first->auth->signIn(), 60s);
            QVERIFY(syncAwait(first->auth->isAuthorized()));
            // Shows that the keyring did the sealing; with a key file in use, locking the keyring
            // later would prove nothing.
            QVERIFY2(first->preferences->protectionInUse().contains(QStringLiteral("Secret Service")),
                     qPrintable(first->preferences->protectionInUse()));
        }
        const QString sealed = QSettings(prefs, QSettings::IniFormat).value(QStringLiteral("session")).toString();
        QVERIFY(!sealed.isEmpty());

        m_secrets.locked = true;
        // The first start has left its own calls in the list; after this, a Prompt in it can only
        // come from the locked start.
        m_secrets.calls.clear();
        {
            auto locked = stack(prefs, o);
            QVERIFY(!syncAwait(locked->auth->isAuthorized(), 20s));
        }
        QVERIFY2(m_secrets.calls.contains(QStringLiteral("Prompt")), qPrintable(m_secrets.calls.join(u',')));
        // Equal text means that the value was neither removed nor sealed anew.
        QCOMPARE(QSettings(prefs, QSettings::IniFormat).value(QStringLiteral("session")).toString(), sealed);
        QVERIFY(!QFileInfo::exists(o.keyFilePath)); // nothing fell back to the weaker key

        m_secrets.locked = false;
        auto unlocked = stack(prefs, o);
        QVERIFY(syncAwait(unlocked->auth->isAuthorized(), 20s));
        // Asking the server who is signed in shows that the restored tokens still work there,
        // beyond the local answer of isAuthorized.
        QCOMPARE(syncAwait(unlocked->serverPod->me()).email, QString::fromLatin1(DevServerProcess::employeeEmail));
    }

    // A key file a cut-short write left empty is replaced at the next sealing: sign-in works and
    // the next start reads the session back.
    void anEmptyKeyFileIsReplacedAndSignInWorks()
    {
        QTemporaryDir dir;
        const auto o = options(dir, false);
        QVERIFY(QDir().mkpath(QFileInfo(o.keyFilePath).absolutePath()));
        {
            QFile empty(o.keyFilePath);
            // Opening for writing is enough to create the file with zero bytes; the block closes
            // it before the first start reads it.
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            auto first = stack(prefs, o);
            syncAwait(first->auth->signIn(), 60s);
            QVERIFY(syncAwait(first->auth->isAuthorized()));
        }
        // The replacement is a full 32-byte key.
        QCOMPARE(QFileInfo(o.keyFilePath).size(), qint64(32));
        auto next = stack(prefs, o);
        QVERIFY(syncAwait(next->auth->isAuthorized(), 10s));
    }

    // The session is sealed before the server keeps the login: a sealing that fails leaves no
    // server session open for no one, and nothing is stored.
    void aFailedSealingOpensNoServerSession()
    {
        QTemporaryDir dir;
        auto o = options(dir, false);
        // The key's folder would have to be created below a plain file: the key cannot be written.
        QFile blocker(dir.filePath(QStringLiteral("keys")));
        // Opening creates a plain file named as the key's folder, so creating that folder fails
        // whatever rights the test runs with.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        // The server is shared, and earlier sign-ins have left their login requests in its log;
        // they would fail the check below.
        m_server->send("DELETE", QStringLiteral("/dev/requests"), {});
        auto s = stack(prefs, o);
        QVERIFY_THROWS_EXCEPTION(std::exception, syncAwait(s->auth->signIn(), 60s));
        const QByteArray log = requestLog(*m_server);
        QVERIFY2(log.contains("/token"), log.constData()); // the identity provider was asked
        // The missing login call counts because the line above shows that sign-in got as far as
        // the tokens.
        QVERIFY2(!log.contains("authorization.login"), log.constData());
        QVERIFY(!QSettings(prefs, QSettings::IniFormat).contains(QStringLiteral("session")));
    }
};

// Provides the core application whose event loop D-Bus, the timers and the coroutines run on,
// without needing a display.
QTEST_GUILESS_MAIN(TestSessionSealing)
#include "test_session_sealing.moc"
