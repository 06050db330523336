// The Windows updater's two own parts: libsodium's Ed25519 check behind the one verifier (RFC 8032's
// test vectors accepted, any change refused), and the hand-over to Windows Installer, which takes
// nothing but an existing MSI. Starting msiexec itself is left to the installed-program run.

#include "core/auto_update/ed25519_verifier.h"
#include "platform/update_installer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

// Each _data slot fills a table and Qt Test then runs the slot of the same name once per row, so
// the column names and types declared there must match the QFETCH lines that read them.
class TestAdapterUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signatures_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("valid");
        // RFC 8032, section 7.1, tests 1 and 2.
        const QByteArray key1 = QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
        // The two adjacent literals join into 128 hex digits, which fromHex turns into the 64
        // bytes of a signature.
        const QByteArray sig1 = QByteArray::fromHex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                                                    "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
        const QByteArray key2 = QByteArray::fromHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
        const QByteArray sig2 = QByteArray::fromHex("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                                                    "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
        QTest::newRow("test 1") << key1 << QByteArray() << sig1 << true;
        QTest::newRow("test 2") << key2 << QByteArray::fromHex("72") << sig2 << true;
        QByteArray bitFlipped = sig1;
        // Byte 5 goes from 0x60 to 0x61. Writing to the copy detaches it, so sig1 stays intact for
        // the rows below.
        bitFlipped[5] = char(bitFlipped[5] ^ 0x01);
        QTest::newRow("signature, one bit changed") << key1 << QByteArray() << bitFlipped << false;
        QTest::newRow("message, one byte changed") << key2 << QByteArray::fromHex("73") << sig2 << false;
        QTest::newRow("another key") << key2 << QByteArray() << sig1 << false;
        // 31 bytes, one less than an Ed25519 public key has.
        QTest::newRow("short key") << key1.left(31) << QByteArray() << sig1 << false;
        // 65 bytes whose first 64 are the valid signature of test 1, so a verifier that ignored
        // the surplus byte would wrongly accept this row.
        QTest::newRow("long signature") << key1 << QByteArray() << (sig1 + '\0') << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false;
    }

    void signatures()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, signature);
        QFETCH(bool, valid);
        QCOMPARE(Ed25519Verifier::verify(key, message, signature), valid);
    }

    void onlyAnExistingMsiIsHandedToWindowsInstaller_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("create");
        // This row and the next create their file, so its absence can't be the reason for the
        // refusal; in the last row the name ends in .msi and absence is the reason.
        QTest::newRow("not an MSI") << "corvane-2.0.exe" << true;
        QTest::newRow("text named like a release") << "corvane-2.0-test-release.txt" << true;
        QTest::newRow("an MSI that is not there") << "corvane-2.0.msi" << false;
    }

    void onlyAnExistingMsiIsHandedToWindowsInstaller()
    {
        QFETCH(QString, name);
        QFETCH(bool, create);
        QCOMPARE(platform::updateHandOver(), platform::UpdateHandOver::InstallerThenExit);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (create) {
            // The block's end destroys the QFile, which flushes and closes it, so the hand-over
            // below meets a complete file that this test no longer holds open.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("MZ not really");
        }
        // Any other exception type, or a normal return, fails the row.
        QVERIFY_THROWS_EXCEPTION(platform::UpdateInstallError, platform::handOverUpdate(path));
    }
};

QTEST_GUILESS_MAIN(TestAdapterUpdate)
#include "test_adapter_update.moc"
