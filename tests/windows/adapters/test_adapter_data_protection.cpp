// The session's sealing on Windows through the data-protection interface, as the client uses it:
// DPAPI for the current user with the program's entropy. Under Wine the cryptography is Wine's; what is
// checked is that values come back unchanged and that a blob sealed for another program (other
// entropy, or none) or not sealed at all is refused as damaged, never returned and never "not now".

#include "core/async/sync_await.h"
#include "platform/data_protection.h"
#include "platform/windows/native/dpapi_protection.h"

#include <QTest>

using namespace corvane;

namespace {
QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}
} // namespace

class TestAdapterDataProtection : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::DataProtection> m_protection = platform::createDataProtection();

    // The refusal of a blob that can never be opened: a PlatformError that is not KeyStoreUnavailable.
    void expectDamaged(const QByteArray &sealed)
    {
        try {
            const QByteArray opened = syncAwait(m_protection->unprotect(sealed));
            QFAIL(qPrintable(QStringLiteral("a foreign blob opened to %1 bytes").arg(opened.size())));
        } catch (const platform::KeyStoreUnavailable &e) {
            QFAIL(qPrintable(QStringLiteral("a foreign blob was taken for 'not now': ") + e.text()));
        } catch (const platform::PlatformError &e) {
            QVERIFY(!e.text().isEmpty());
        }
    }

private Q_SLOTS:
    void valuesComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("token text") << QByteArray("{\"refresh\":\"eyJhbGciOi.secret-part\"}");
        QTest::newRow("bytes with NULs") << QByteArray("\0\x01\xff\0tail", 8);
        QByteArray large(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char(i * 31 + 7);
        QTest::newRow("one MiB") << large;
    }

    void valuesComeBackUnchanged()
    {
        QFETCH(QByteArray, plain);
        const QByteArray sealed = syncAwait(m_protection->protect(plain));
        QVERIFY(!sealed.isEmpty());
        if (plain.size() > 8)
            QVERIFY(!sealed.contains(plain.left(16)));
        QCOMPARE(syncAwait(m_protection->unprotect(sealed)), plain);
        QVERIFY(m_protection->protectionInUse().contains(QLatin1String("DPAPI")));
    }

    void blobsOfAnotherProgramAreRefused_data()
    {
        QTest::addColumn<QByteArray>("sealed");
        const std::string plain = "{\"refresh\":\"eyJhbGciOi.secret-part\"}";
        QTest::newRow("other entropy") << bytesOf(platform::native::protectForCurrentUser(plain, "another program"));
        QTest::newRow("no entropy") << bytesOf(platform::native::protectForCurrentUser(plain, ""));
        QTest::newRow("never sealed") << QByteArray("not a DPAPI blob at all");
        QTest::newRow("empty") << QByteArray();
    }

    void blobsOfAnotherProgramAreRefused()
    {
        QFETCH(QByteArray, sealed);
        expectDamaged(sealed);
    }
};

QTEST_GUILESS_MAIN(TestAdapterDataProtection)
#include "test_adapter_data_protection.moc"
