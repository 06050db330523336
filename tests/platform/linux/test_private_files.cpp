#include "core/async/sync_await.h"
#include "data/preferences/shared_preferences_provider.h"
#include "domain/user/user.h"
#include "platform/linux/data_protection_linux.h"
#include "platform/owner_only_file.h"
#include "platform/platform_error.h"
#include "support/reversible_protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::linux_impl;

namespace {
int modeOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

ino_t inodeOf(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// The process's umask for one test; the widest one shows a file created wider than it should be.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~UmaskScope() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

LinuxDataProtection::Options fileOnly(const QString &keyFile)
{
    LinuxDataProtection::Options o;
    o.keyFilePath = keyFile;
    o.useKeychain = false;
    return o;
}
} // namespace

// The data key and the preferences store (with the sealed session) are the user's alone: no other
// user may open them at any moment, not even between their creation and their first byte.
class TestPrivateFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theDataKeyIsBornOwnerOnly_data()
    {
        QTest::addColumn<int>("umask");
        QTest::newRow("umask 000") << 0;
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 077") << 077;
    }

    void theDataKeyIsBornOwnerOnly()
    {
        QFETCH(int, umask);
        const UmaskScope scope(mode_t(umask & 0777));
        QTemporaryDir dir;
        const QString keyFile = dir.filePath(QStringLiteral("share/corvane/session.key"));
        LinuxDataProtection protection(fileOnly(keyFile));
        const QByteArray sealed = syncAwait(protection.protect("secret"));
        QCOMPARE(modeOf(keyFile), 0600);
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("share/corvane"))), 0700);
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("share"))), 0700);
        QCOMPARE(QFileInfo(keyFile).size(), qint64(32));
        // Nothing but the key is left in its folder (no temporary name).
        QCOMPARE(QDir(dir.filePath(QStringLiteral("share/corvane"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("session.key")});
        LinuxDataProtection nextStart(fileOnly(keyFile));
        QCOMPARE(syncAwait(nextStart.unprotect(sealed)), QByteArray("secret"));
    }

    // The file as created, before a byte is in it: already owner-only under any umask, and under a
    // name of its own in the target's folder, renamed over the target only when complete.
    void aPrivateFileIsOwnerOnlyFromItsCreation_data() { theDataKeyIsBornOwnerOnly_data(); }

    void aPrivateFileIsOwnerOnlyFromItsCreation()
    {
        QFETCH(int, umask);
        const UmaskScope scope(mode_t(umask & 0777));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keys/k"));
        writeOwnerOnlyFile(path, "old content");
        QFile held(path);
        QVERIFY(held.open(QIODevice::ReadOnly)); // keeps its inode number from being reused
        const ino_t before = inodeOf(path);
        int modeAtCreation = -1;
        qint64 sizeAtCreation = -1;
        QString tempPath;
        writeOwnerOnlyFile(path, "new content", [&](const QString &created) {
            tempPath = created;
            modeAtCreation = modeOf(created);
            sizeAtCreation = QFileInfo(created).size();
            QFile target(path);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), QByteArray("old content")); // the target untouched meanwhile
        });
        QCOMPARE(modeAtCreation, 0600);
        QCOMPARE(sizeAtCreation, qint64(0));
        QCOMPARE(QFileInfo(tempPath).absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY(!QFileInfo::exists(tempPath));
        QVERIFY(inodeOf(path) != before); // replaced by rename, not rewritten in place
        QFile target(path);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("new content"));
        QCOMPARE(modeOf(path), 0600);
    }

    void aFailedWriteLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("keys"));
        // The target's name is taken by a folder that is not empty: the final rename fails, even
        // for root.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/k")));
        writeOwnerOnlyFile(folder + QStringLiteral("/k/inside"), "kept");
        QVERIFY_THROWS_EXCEPTION(PlatformError, writeOwnerOnlyFile(folder + QStringLiteral("/k"), "new content"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("k")});
        QVERIFY(QFileInfo(folder + QStringLiteral("/k/inside")).isFile());
    }

    // The preferences store: a new one, and one an earlier version left 0644 in a 0755 folder.
    void thePreferencesStoreIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("existedWide");
        QTest::newRow("new store") << false;
        QTest::newRow("store left readable by an earlier version") << true;
    }

    void thePreferencesStoreIsOwnerOnly()
    {
        QFETCH(bool, existedWide);
        const UmaskScope scope(0);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config/Corvane"));
        const QString path = folder + QStringLiteral("/corvane.conf");
        if (existedWide) {
            QVERIFY(QDir().mkpath(folder));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("[General]\nuserRole=admin\n");
            old.close();
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        }
        SharedPreferencesProvider prefs(std::make_shared<test::ReversibleProtection>(), path);
        syncAwait(prefs.initialize());
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(modeOf(folder), 0700);
        // Held open, the old file keeps its inode number from being handed to a new file.
        QFile held(path);
        QVERIFY(held.open(QIODevice::ReadOnly));
        const ino_t before = inodeOf(path);
        syncAwait(prefs.setSession(KeycloakSession{QStringLiteral("a.b.c"), QStringLiteral("r.s.t")}));
        syncAwait(prefs.setUserRole(domain::UserRole::user));
        QCOMPARE(modeOf(path), 0600);
        QVERIFY(inodeOf(path) != before); // each write replaces the file whole
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("corvane.conf")});
        if (existedWide)
            QCOMPARE(prefs.getUserRole(), std::optional<domain::UserRole>(domain::UserRole::user));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "test_private_files.moc"
