/*
 * Runs the Linux platform code against temporary folders, a loopback socket and altered
 * environment variables. The sealing tests share one pattern: a value is protected under a key
 * file, the value or the file is changed, and a second object on the same path stands for the next
 * start of the program. Folder rules are checked first as a pure function of owner and mode, then
 * on real directories. Device identity is read from made-up DMI files, so the results don't depend
 * on the hardware, apart from the computer name.
 */
#include "core/async/sync_await.h"
#include "platform/linux/data_protection_linux.h"
#include "platform/linux/device_identity_linux.h"
#include "platform/platform_error.h"
#include "platform/system_config_folders.h"
#include "platform/tcp_keep_alive.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::linux_impl;

namespace {
// Objects built from the same folder share one key file, which is how the tests imitate a restart.
// The keys subfolder doesn't exist at first, so sealing has to create it. With the keychain off,
// the user's real keyring is left alone.
LinuxDataProtection::Options fileOnly(const QTemporaryDir &dir)
{
    LinuxDataProtection::Options o;
    o.keychainService = QStringLiteral("corvane-test");
    o.keychainKey = QStringLiteral("k");
    o.keyFilePath = dir.filePath(QStringLiteral("keys/session.key"));
    o.useKeychain = false;
    return o;
}

// An octal file mode as Qt's permission flags.
QFileDevice::Permissions permissionsOf(int mode)
{
    // Qt keeps owner, group and other permissions in separate hex digits, with owner at bit 12,
    // group at bit 4 and other at bit 0. Mode 0755 thus becomes 0x7055. The digit at bit 8, for
    // the current user, stays zero.
    return QFileDevice::Permissions((((mode >> 6) & 7) << 12) | (((mode >> 3) & 7) << 4) | (mode & 7));
}

// Creates missing parent folders and replaces earlier content. The file is flushed and closed on
// return, so callers can change its mode or read it at once. A failed QVERIFY leaves only this
// helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

class TestLinuxPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sealedValueRoundTripsAndHidesThePlainText()
    {
        QTemporaryDir dir;
        LinuxDataProtection protection(fileOnly(dir));
        const QByteArray plain = "{\"access_token\":\"AAA.BBB.CCC\",\"refresh_token\":\"RRR.SSS.TTT\"}";
        const QByteArray sealed = syncAwait(protection.protect(plain));
        QVERIFY(!sealed.contains("AAA.BBB.CCC"));
        QVERIFY(!sealed.contains("RRR.SSS.TTT"));
        QVERIFY(sealed != syncAwait(protection.protect(plain))); // fresh nonce every time

        // A new instance (the next start) opens it with the key file alone.
        LinuxDataProtection nextStart(fileOnly(dir));
        QCOMPARE(syncAwait(nextStart.unprotect(sealed)), plain);

        const auto perms = QFileInfo(dir.filePath(QStringLiteral("keys/session.key"))).permissions();
        // Qt reports the current user's rights beside the owner's, so both pairs are masked out.
        // Whatever remains would be an execute bit or access for group or others, and must be
        // nothing.
        QCOMPARE(perms & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner |
                           QFileDevice::WriteOwner),
                 QFileDevice::Permissions());
    }

    void alteredOrForeignBytesAreRefused_data()
    {
        QTest::addColumn<int>("flipAt"); // -1: not sealed at all
        QTest::newRow("plain json") << -1;
        QTest::newRow("header") << 4;
        QTest::newRow("nonce") << 6;
        QTest::newRow("cipher") << 20;
        // Past the end of the sealed value, so it is cut back to the last byte.
        QTest::newRow("tag") << 1000;
    }

    void alteredOrForeignBytesAreRefused()
    {
        QFETCH(int, flipAt);
        QTemporaryDir dir;
        LinuxDataProtection protection(fileOnly(dir));
        QByteArray sealed = syncAwait(protection.protect(QByteArray(40, 'x')));
        if (flipAt < 0) {
            sealed = "{\"access_token\":\"a\",\"refresh_token\":\"b\"}";
        } else {
            const int at = std::min<int>(flipAt, int(sealed.size()) - 1);
            // Flipping one bit is the smallest possible change, and it must be enough for
            // unprotect to throw rather than return altered text.
            sealed[at] = char(sealed.at(at) ^ 0x01);
        }
        QVERIFY_THROWS_EXCEPTION(PlatformError, syncAwait(protection.unprotect(sealed)));
    }

    void keyFileReadableByOthersIsRefused()
    {
        QTemporaryDir dir;
        const auto options = fileOnly(dir);
        // 32 bytes is the full key length, so the file's mode is the only reason left to refuse
        // it.
        writeFile(options.keyFilePath, QByteArray(32, 'k'));
        QFile::setPermissions(options.keyFilePath,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        LinuxDataProtection protection(options);
        // Sealing must fail too, instead of using the exposed key or quietly replacing it.
        QVERIFY_THROWS_EXCEPTION(PlatformError, syncAwait(protection.protect("x")));
    }

    // What happens to the key file after a value was sealed decides between "damaged" (the value
    // goes) and "not now" (it stays): only a key file that cannot be a key makes it damaged.
    void keyFileStateAtOpeningDecidesDamagedOrNotNow_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("notNow");
        QTest::newRow("emptied by a write cut short") << QStringLiteral("empty") << false;
        QTest::newRow("truncated") << QStringLiteral("short") << false;
        QTest::newRow("missing") << QStringLiteral("missing") << true;
    }

    void keyFileStateAtOpeningDecidesDamagedOrNotNow()
    {
        QFETCH(QString, state);
        QFETCH(bool, notNow);
        QTemporaryDir dir;
        const auto options = fileOnly(dir);
        // The temporary object is gone after this statement, so the next one can't reuse a key
        // held in memory and has to go to the file.
        const QByteArray sealed = syncAwait(LinuxDataProtection(options).protect("secret"));
        if (state == QLatin1String("missing")) {
            QVERIFY(QFile::remove(options.keyFilePath));
        } else {
            QFile key(options.keyFilePath);
            // Truncating an existing file keeps its permissions, so only the length of the key is
            // wrong in these rows.
            QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
            key.write(state == QLatin1String("short") ? QByteArray(16, 'k') : QByteArray());
        }
        LinuxDataProtection nextStart(options);
        bool unavailable = false;
        bool refused = false;
        // Handlers are tried in order, so the more specific KeyStoreUnavailable goes first. If
        // nothing is thrown both flags stay false and one of the comparisons below fails.
        try {
            syncAwait(nextStart.unprotect(sealed));
        } catch (const KeyStoreUnavailable &) {
            unavailable = true;
        } catch (const PlatformError &) {
            refused = true;
        }
        QCOMPARE(unavailable, notNow);
        QCOMPARE(refused, !notNow);

        // A new sealing replaces a key file that cannot be a key, or the missing one.
        const QByteArray fresh = syncAwait(nextStart.protect("again"));
        // nextStart has just failed to open a value, and that failure must not stop it from
        // writing a full new key. Opening with another object then proves that the key reached the
        // disk.
        QCOMPARE(QFileInfo(options.keyFilePath).size(), qint64(32));
        QCOMPARE(syncAwait(LinuxDataProtection(options).unprotect(fresh)), QByteArray("again"));
    }

    // The bus address stays changed for the rest of the run; no later test here uses the keychain.
    void withoutSecretServiceTheKeyFileServes()
    {
        // No session bus: the keychain answers with an error at once and the file key takes over.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvane-test-bus");
        QTemporaryDir dir;
        auto options = fileOnly(dir);
        options.useKeychain = true;
        LinuxDataProtection protection(options);
        const QByteArray sealed = syncAwait(protection.protect("secret"));
        // Byte 4 shows 'F' when the file key sealed the value. It is also the byte that the
        // "header" row of the tampering test flips.
        QCOMPARE(sealed.at(4), 'F');
        QCOMPARE(syncAwait(protection.unprotect(sealed)), QByteArray("secret"));
        QVERIFY(QFile::exists(options.keyFilePath));
    }

    // The machine-wide configuration decides where the tokens go: a folder counts only when no
    // one but root could have written it.
    void configFolderOwnershipRule_data()
    {
        // Values streamed into a row must match the column type exactly, hence 0u and 1000u for
        // the owner.
        QTest::addColumn<uint>("owner");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("refusal");
        // An empty reason means the folder is accepted.
        const QString fine;
        QTest::newRow("root 0755 (/etc/xdg)") << 0u << 0755 << fine;
        QTest::newRow("root 0555") << 0u << 0555 << fine;
        QTest::newRow("root 0700") << 0u << 0700 << fine;
        QTest::newRow("root, group-writable") << 0u << 0775 << QStringLiteral("writable by its group");
        QTest::newRow("root, world-writable") << 0u << 0757 << QStringLiteral("writable by everyone");
        // Both group and others can write here; the group is reported because it is checked first.
        QTest::newRow("root, like /tmp") << 0u << 0777 << QStringLiteral("writable by its group");
        QTest::newRow("a user's 0755") << 1000u << 0755 << QStringLiteral("not owned by root");
        QTest::newRow("a user's 0700") << 1000u << 0700 << QStringLiteral("not owned by root");
        // No one has write permission, but an owner can always grant it back, so ownership alone
        // decides.
        QTest::newRow("nobody's 0555") << 65534u << 0555 << QStringLiteral("not owned by root");
    }

    void configFolderOwnershipRule()
    {
        QFETCH(uint, owner);
        QFETCH(int, mode);
        QFETCH(QString, refusal);
        QCOMPARE(whyWritableByOthersThanRoot(owner, permissionsOf(mode)), refusal);
    }

    // The rule on real folders named by XDG_CONFIG_DIRS, which any program of the user can set:
    // only root's folders count; the user's own, and anything below a world-writable folder such
    // as /tmp, is refused with its reason; a relative entry or a missing folder counts for nothing.
    void configFoldersFromTheEnvironment()
    {
        if (!QFileInfo(QStringLiteral("/etc/xdg")).isDir() || QFileInfo(QStringLiteral("/etc/xdg")).ownerId() != 0)
            QSKIP("this machine has no root-owned /etc/xdg");
        QTemporaryDir planted;
        QVERIFY(QDir().mkpath(planted.filePath(QStringLiteral("xdg/corvane"))));
        // Mode 0755 on both levels rules out their own write bits as the cause of the refusal.
        QVERIFY(QFile::setPermissions(planted.filePath(QStringLiteral("xdg")), permissionsOf(0755)));
        QVERIFY(QFile::setPermissions(planted.filePath(QStringLiteral("xdg/corvane")), permissionsOf(0755)));
        const QString plantedFolder = planted.filePath(QStringLiteral("xdg"));
        const QString missing = planted.filePath(QStringLiteral("nothing-here"));
        // Of the four entries, the planted folder is refused and /etc/xdg accepted, while the
        // relative and the missing one appear in neither list.
        qputenv("XDG_CONFIG_DIRS", (plantedFolder + QStringLiteral(":relative/xdg:/etc/xdg:") + missing).toUtf8());
        const SystemConfigFolders folders = systemConfigFolders();
        // Cleared before the checks, since a failing QCOMPARE returns at once and would leave the
        // variable set for later tests.
        qunsetenv("XDG_CONFIG_DIRS");

        QCOMPARE(folders.accepted, QStringList{QStringLiteral("/etc/xdg/corvane")});
        // This must come before front(): on an empty list the test ends here.
        QCOMPARE(folders.refused.size(), size_t(1));
        QCOMPARE(folders.refused.front().folder, plantedFolder + QStringLiteral("/corvane"));
        QVERIFY(!folders.refused.front().reason.isEmpty());

        // Unset, the variable means /etc/xdg.
        qunsetenv("XDG_CONFIG_DIRS");
        QCOMPARE(systemConfigFolders().accepted, QStringList{QStringLiteral("/etc/xdg/corvane")});
    }

    void keepAliveProbesAreSetOnTheSocket()
    {
        QTcpServer server;
        // Port 0 lets the system pick a free one. The kernel completes the connection from the
        // listen queue, so the server never has to accept it.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(socket.waitForConnected(2000));
        QVERIFY(enableTcpKeepAlive(socket.socketDescriptor(), std::chrono::seconds(30), std::chrono::seconds(10), 3));
        const auto option = [&](int level, int name) {
            // If getsockopt fails, -1 remains and matches none of the expected values.
            int value = -1;
            socklen_t size = sizeof value;
            ::getsockopt(int(socket.socketDescriptor()), level, name, &value, &size);
            return value;
        };
        QCOMPARE(option(SOL_SOCKET, SO_KEEPALIVE), 1);
        // Probing starts after 30 idle seconds and repeats every 10; three unanswered probes end
        // the connection, about 60 seconds after the last traffic.
        QCOMPARE(option(IPPROTO_TCP, TCP_KEEPIDLE), 30);
        QCOMPARE(option(IPPROTO_TCP, TCP_KEEPINTVL), 10);
        QCOMPARE(option(IPPROTO_TCP, TCP_KEEPCNT), 3);
        QVERIFY(!enableTcpKeepAlive(-1, std::chrono::seconds(30), std::chrono::seconds(10), 3));
    }

    void serialNumberFallsBackInOrder_data()
    {
        QTest::addColumn<QStringList>("files"); // name=value pairs under the DMI folder
        QTest::addColumn<QString>("serial");
        QTest::newRow("product serial") << QStringList{QStringLiteral("product_serial=PF3ABC"),
                                                       QStringLiteral("board_serial=B1")}
                                        << QStringLiteral("PF3ABC");
        QTest::newRow("board when product unreadable")
            << QStringList{QStringLiteral("board_serial=B1")} << QStringLiteral("B1");
        // The product serial is filler text and there is no board file, so the search goes on to
        // the chassis.
        QTest::newRow("placeholder skipped")
            << QStringList{QStringLiteral("product_serial=To Be Filled By O.E.M."), QStringLiteral("chassis_serial=C9")}
            << QStringLiteral("C9");
        // The only serial present is filler, which leaves the machine id.
        QTest::newRow("machine id last") << QStringList{QStringLiteral("board_serial=Default string")}
                                         << QStringLiteral("0123456789abcdef");
    }

    void serialNumberFallsBackInOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, serial);
        QTemporaryDir dir;
        for (const QString &f : files) {
            const auto parts = f.split(QLatin1Char('='));
            // Each value gets a trailing newline, as in the real files, while the expected strings
            // have none: the reader has to trim. Values in the table must not contain '=', because
            // only the part up to the next one is written.
            writeFile(dir.filePath(QStringLiteral("dmi/") + parts[0]), parts[1].toUtf8() + "\n");
        }
        writeFile(dir.filePath(QStringLiteral("dmi/product_uuid")), "4C4C4544-0042\n");
        writeFile(dir.filePath(QStringLiteral("dmi/product_name")), "Latitude 7440\n");
        writeFile(dir.filePath(QStringLiteral("machine-id")), "0123456789abcdef\n");
        LinuxDeviceIdentityReader reader(dir.filePath(QStringLiteral("dmi")),
                                         dir.filePath(QStringLiteral("machine-id")));
        const DeviceIdentity identity = reader.read();
        QCOMPARE(identity.serialNumber, serial);
        QCOMPARE(identity.productUuid, QStringLiteral("4C4C4544-0042"));
        QCOMPARE(identity.productName, QStringLiteral("Latitude 7440"));
        // None of the written files supplies this name, so its exact value can't be checked.
        QVERIFY(!identity.computerName.isEmpty());
    }

    // With neither the DMI folder nor the machine id present, read() must return empty fields
    // instead of throwing.
    void missingDmiGivesEmptyValues()
    {
        QTemporaryDir dir;
        LinuxDeviceIdentityReader reader(dir.filePath(QStringLiteral("none")), dir.filePath(QStringLiteral("none-id")));
        const DeviceIdentity identity = reader.read();
        QVERIFY(identity.serialNumber.isEmpty());
        QVERIFY(identity.productUuid.isEmpty());
        QVERIFY(identity.productName.isEmpty());
    }
};

// A QCoreApplication is enough for the sockets, so the tests run without a display.
QTEST_GUILESS_MAIN(TestLinuxPlatform)
#include "test_linux_platform.moc"
