#include "core/async/sync_await.h"
#include "core/auto_update/appcast_updater.h"
#include "core/auto_update/update_prompt.h"
#include "support/fake_http_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>

using namespace corvane;

namespace {

// A fresh Ed25519 key pair per test run; the product itself carries no key.
class TestKey
{
public:
    TestKey()
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestKey() { EVP_PKEY_free(m_key); }
    TestKey(const TestKey &) = delete;
    TestKey &operator=(const TestKey &) = delete;

    QByteArray publicKey() const
    {
        QByteArray raw(32, '\0');
        size_t size = 32;
        EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char *>(raw.data()), &size);
        return raw;
    }

    QString sign(const QByteArray &message) const
    {
        QByteArray signature(64, '\0');
        size_t size = 64;
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
        EVP_MD_CTX_free(ctx);
        return QString::fromLatin1(signature.toBase64());
    }

private:
    EVP_PKEY *m_key = nullptr;
};

class ScriptedPrompt : public UpdatePrompt
{
public:
    bool download = true;
    QList<UpdateOffer> offers;
    QStringList opened;
    QStringList failures;

    QCoro::Task<bool> offerUpdate(UpdateOffer offer) override
    {
        offers.append(offer);
        co_return download;
    }
    QCoro::Task<> offerToOpen(QString filePath) override
    {
        opened.append(filePath);
        co_return;
    }
    void showUpdateFailed(QString messageKey) override { failures.append(messageKey); }
};

const QByteArray kPayload = QByteArray("corvane installer ") + QByteArray(4096, 'x');

QByteArray feedWith(const QUrl &enclosure, const QString &signature, qint64 length)
{
    return QStringLiteral("<rss xmlns:sparkle='http://www.andymatuschak.org/xml-namespaces/sparkle'><channel><item>"
                          "<title>2.0</title><sparkle:version>2.0.0.1</sparkle:version>"
                          "<sparkle:shortVersionString>2.0</sparkle:shortVersionString>"
                          "<enclosure url='%1' length='%2' sparkle:os='linux-x64' sparkle:edSignature='%3'/>"
                          "</item></channel></rss>")
        .arg(enclosure.toString(), QString::number(length), signature)
        .toUtf8();
}

} // namespace

class TestAppcastDownload : public QObject
{
    Q_OBJECT

private:
    TestKey m_key;
    TestKey m_otherKey;

    AppcastUpdater::Settings settings(const QUrl &feed, const QString &dir, std::shared_ptr<UpdatePrompt> prompt = {})
    {
        return AppcastUpdater::Settings{
            feed, m_key.publicKey(),          QStringLiteral("1.0.0.1"), QStringLiteral("linux-x64"),
            dir,  [prompt] { return prompt; }};
    }

private Q_SLOTS:
    void downloadIsKeptOnlyWhenItsSignatureVerifies_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("failureKey"); // empty: accepted

        QByteArray tampered = kPayload;
        tampered[100] = 'y';
        const qint64 size = kPayload.size();
        QTest::newRow("signed") << kPayload << m_key.sign(kPayload) << size << "";
        QTest::newRow("tampered") << tampered << m_key.sign(kPayload) << size << "update.signatureInvalid";
        QTest::newRow("signed by another key")
            << kPayload << m_otherKey.sign(kPayload) << size << "update.signatureInvalid";
        QTest::newRow("no signature") << kPayload << "" << size << "update.signatureInvalid";
        QTest::newRow("signature not base64") << kPayload << "***" << size << "update.signatureInvalid";
        QTest::newRow("longer than the feed says")
            << kPayload << m_key.sign(kPayload) << size - 1 << "update.downloadFailed";
        QTest::newRow("shorter than the feed says")
            << kPayload << m_key.sign(kPayload) << size + 1 << "update.signatureInvalid";
    }

    void downloadIsKeptOnlyWhenItsSignatureVerifies()
    {
        QFETCH(QByteArray, served);
        QFETCH(QString, signature);
        QFETCH(qint64, length);
        QFETCH(QString, failureKey);

        FakeHttpServer server;
        server.setAnswer(QStringLiteral("/files/corvane-2.0.AppImage"), {200, {}, served});
        QTemporaryDir downloads;
        AppcastUpdater updater(settings(server.url(QStringLiteral("/appcast.xml")), downloads.path()));

        AppcastItem item;
        item.version = QStringLiteral("2.0.0.1");
        item.url = server.url(QStringLiteral("/files/corvane-2.0.AppImage"));
        item.length = length;
        item.edSignature = signature;
        try {
            const QString path = syncAwait(updater.downloadVerified(item));
            QVERIFY2(failureKey.isEmpty(), "a download that must be refused was kept");
            QCOMPARE(QFileInfo(path).dir().absolutePath(), QDir(downloads.path()).absolutePath());
            QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("corvane-2.0.AppImage"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kPayload);
        } catch (const UpdateDownloadError &e) {
            QCOMPARE(e.messageKey(), failureKey);
            QVERIFY(QDir(downloads.path()).isEmpty());
        }
    }

    void wholeCheckOffersDownloadsAndOpens_data()
    {
        QTest::addColumn<bool>("tamper");
        QTest::addColumn<bool>("userWantsIt");
        QTest::addColumn<int>("opened");
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<bool>("downloaded");
        QTest::newRow("signed, accepted") << false << true << 1 << QStringList() << true;
        QTest::newRow("tampered, refused")
            << true << true << 0 << QStringList{QStringLiteral("update.signatureInvalid")} << true;
        QTest::newRow("later") << false << false << 0 << QStringList() << false;
    }

    void wholeCheckOffersDownloadsAndOpens()
    {
        QFETCH(bool, tamper);
        QFETCH(bool, userWantsIt);
        QFETCH(int, opened);
        QFETCH(QStringList, failures);
        QFETCH(bool, downloaded);

        FakeHttpServer server;
        QByteArray served = kPayload;
        if (tamper)
            served[0] = 'C';
        const QString binary = QStringLiteral("/files/setup.bin");
        server.setAnswer(QStringLiteral("/appcast.xml"),
                         {200, {}, feedWith(server.url(binary), m_key.sign(kPayload), kPayload.size())});
        server.setAnswer(binary, {200, {}, served});
        QTemporaryDir downloads;
        auto prompt = std::make_shared<ScriptedPrompt>();
        prompt->download = userWantsIt;
        AppcastUpdater updater(settings(server.url(QStringLiteral("/appcast.xml")), downloads.path(), prompt));

        syncAwait(updater.checkNow());
        QCOMPARE(prompt->offers.size(), 1);
        QCOMPARE(prompt->offers.front().version, QStringLiteral("2.0.0.1"));
        QCOMPARE(prompt->offers.front().displayVersion, QStringLiteral("2.0"));
        QCOMPARE(prompt->opened.size(), opened);
        QCOMPARE(prompt->failures, failures);
        QCOMPARE(server.requested(binary), downloaded);
        QCOMPARE(QDir(downloads.path()).isEmpty(), opened == 0);
    }

    void failingFeedsEndTheCheckQuietly_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::newRow("connection refused") << 200 << QByteArray() << true;
        QTest::newRow("server error") << 500 << QByteArray("oops") << false;
        QTest::newRow("not a feed") << 200 << QByteArray("<html>maintenance</html>") << false;
        QTest::newRow("feed larger than allowed") << 200 << QByteArray(AppcastUpdater::maxFeedBytes + 10, ' ') << false;
    }

    void failingFeedsEndTheCheckQuietly()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);

        QUrl feed;
        auto server = std::make_unique<FakeHttpServer>();
        server->setAnswer(QStringLiteral("/appcast.xml"), {status, {}, body});
        feed = server->url(QStringLiteral("/appcast.xml"));
        if (refused)
            server.reset(); // nobody listens on that port any more
        QTemporaryDir downloads;
        auto prompt = std::make_shared<ScriptedPrompt>();
        AppcastUpdater updater(settings(feed, downloads.path(), prompt));
        syncAwait(updater.checkNow()); // completes, never throws
        QVERIFY(prompt->offers.isEmpty());
        QVERIFY(prompt->failures.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppcastDownload)
#include "test_appcast_download.moc"
