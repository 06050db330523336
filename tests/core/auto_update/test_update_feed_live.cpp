// The development server's signed test release, seen by the client's built-in updater: the
// printed client configuration carries the feed's public key, the feed offers a version above the
// running one, the prompt is asked, and the download is kept only when its signature verifies. The
// Windows item is the MSI handed to the server, byte for byte, and refused when the server changes a
// byte of it.

#include "core/async/sync_await.h"
#include "core/auto_update/app_auto_update_helper.h"
#include "core/auto_update/appcast_parser.h"
#include "core/auto_update/appcast_updater.h"
#include "core/auto_update/update_prompt.h"
#include "core/config/app_config.h"
#include "core/package_info/package_info_manager.h"
#include "platform/platform_name.h"
#include "support/dev_server_process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {

// The user, as the test plays them: says yes to the offer and writes down what they were shown.
class ScriptedPrompt : public UpdatePrompt
{
public:
    QList<UpdateOffer> offers;
    QStringList opened;
    QStringList failures;

    QCoro::Task<bool> offerUpdate(UpdateOffer offer) override
    {
        offers << offer;
        co_return true;
    }
    QCoro::Task<> offerToOpen(QString filePath) override
    {
        opened << filePath;
        co_return;
    }
    void showUpdateFailed(QString messageKey) override { failures << messageKey; }
};

} // namespace

class TestUpdateFeedLive : public QObject
{
    Q_OBJECT

    test::DevServerProcess m_server{{QStringLiteral("--publish-test-release")}};
    AppConfig m_config;
    QTemporaryDir m_downloads;

    AppcastUpdater::Settings settings(std::shared_ptr<UpdatePrompt> prompt, QByteArray publicKey = {})
    {
        if (publicKey.isEmpty())
            publicKey = QByteArray::fromBase64(m_config.updatePublicKey.toLatin1());
        return {AppAutoUpdateHelper::addFeedFilePathToFeedUrl(m_config.autoUpdateFeedUrl),
                publicKey,
                PackageInfoManager::appInfo().fullVersion(),
                platform::updateFeedOs(),
                m_downloads.path(),
                [prompt] { return prompt; }};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QProcess print;
        print.start(QStringLiteral(CORVANE_DEVSERVER_EXE),
                    {QStringLiteral("--print-client-config"), QStringLiteral("--port"),
                     QString::number(m_server.port()), QStringLiteral("--data"), m_server.dataDir()});
        QVERIFY(print.waitForFinished(20000));
        QCOMPARE(print.exitCode(), 0);
        // Read the way the client reads its file, so the printed key passes the client's own rules.
        m_config = AppConfig::fromJson(print.readAllStandardOutput(), QStringLiteral("printed configuration"),
                                       AppConfigBuild::development);
        QCOMPARE(QByteArray::fromBase64(m_config.updatePublicKey.toLatin1()).size(), 32);
    }

    void theTestReleaseIsOfferedDownloadedAndVerified()
    {
        auto prompt = std::make_shared<ScriptedPrompt>();
        AppcastUpdater updater(settings(prompt));
        syncAwait(updater.checkNow());

        QCOMPARE(prompt->offers.size(), 1);
        const UpdateOffer offer = prompt->offers.first();
        QVERIFY2(AppcastParser::compareVersions(offer.version, PackageInfoManager::appInfo().fullVersion()) > 0,
                 qPrintable(offer.version));
        QCOMPARE(prompt->failures, QStringList());
        QCOMPARE(prompt->opened.size(), 1);
        QFile saved(prompt->opened.first());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains(offer.displayVersion.toUtf8()));
    }

    void aReleaseThatDoesNotVerifyIsDiscarded_data()
    {
        QTest::addColumn<bool>("alterSignature");
        QTest::addColumn<bool>("anotherKey");
        QTest::newRow("signature altered") << true << false;
        QTest::newRow("signed with another key") << false << true;
    }

    void aReleaseThatDoesNotVerifyIsDiscarded()
    {
        QFETCH(bool, alterSignature);
        QFETCH(bool, anotherKey);
        QByteArray key = QByteArray::fromBase64(m_config.updatePublicKey.toLatin1());
        if (anotherKey)
            key[0] = char(key[0] ^ 0x01);
        auto prompt = std::make_shared<ScriptedPrompt>();
        AppcastUpdater updater(settings(prompt, key));
        std::optional<AppcastItem> item = syncAwait(updater.fetchNewerItem());
        QVERIFY(item);
        if (alterSignature) {
            QByteArray signature = QByteArray::fromBase64(item->edSignature.toLatin1());
            signature[10] = char(signature[10] ^ 0x40);
            item->edSignature = QString::fromLatin1(signature.toBase64());
        }
        const int filesBefore = int(QDir(m_downloads.path()).entryList(QDir::Files).size());
        try {
            syncAwait(updater.downloadVerified(*item));
            QFAIL("a download that does not verify was kept");
        } catch (const UpdateDownloadError &e) {
            QCOMPARE(e.messageKey(), QStringLiteral("update.signatureInvalid"));
        }
        QCOMPARE(int(QDir(m_downloads.path()).entryList(QDir::Files).size()), filesBefore);
    }

    void theWindowsReleaseIsTheGivenMsi_data()
    {
        QTest::addColumn<bool>("tamper");
        QTest::newRow("as signed") << false;
        QTest::newRow("one byte changed by the server") << true;
    }

    void theWindowsReleaseIsTheGivenMsi()
    {
        QFETCH(bool, tamper);
        QTemporaryDir folder;
        const QString msiPath = folder.filePath(QStringLiteral("corvane-next.msi"));
        QByteArray msi;
        for (int i = 0; i < 4096; ++i)
            msi.append(char(i * 7));
        QFile file(msiPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(msi);
        file.close();
        QStringList arguments{QStringLiteral("--publish-test-release"), QStringLiteral("--test-release-msi"), msiPath};
        if (tamper)
            arguments << QStringLiteral("--tamper-test-release");
        test::DevServerProcess server(arguments);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString base = QStringLiteral("http://127.0.0.1:%1/updates/").arg(server.port());
        // The data folder's key is the one the first server printed only for that server; read this one's.
        QProcess print;
        print.start(QStringLiteral(CORVANE_DEVSERVER_EXE),
                    {QStringLiteral("--print-client-config"), QStringLiteral("--port"), QString::number(server.port()),
                     QStringLiteral("--data"), server.dataDir()});
        QVERIFY(print.waitForFinished(20000));
        const AppConfig config =
            AppConfig::fromJson(print.readAllStandardOutput(), QStringLiteral("printed"), AppConfigBuild::development);

        auto prompt = std::make_shared<ScriptedPrompt>();
        QTemporaryDir downloads;
        AppcastUpdater updater({AppAutoUpdateHelper::addFeedFilePathToFeedUrl(base),
                                QByteArray::fromBase64(config.updatePublicKey.toLatin1()),
                                PackageInfoManager::appInfo().fullVersion(), QStringLiteral("windows-x64"),
                                downloads.path(), [prompt] { return prompt; }});
        std::optional<AppcastItem> item = syncAwait(updater.fetchNewerItem());
        QVERIFY(item);
        QVERIFY2(item->url.path().endsWith(QLatin1String(".msi")), qPrintable(item->url.toString()));
        QCOMPARE(item->length, std::optional<qint64>(msi.size()));
        if (!tamper) {
            QFile saved(syncAwait(updater.downloadVerified(*item)));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(QCryptographicHash::hash(saved.readAll(), QCryptographicHash::Sha256),
                     QCryptographicHash::hash(msi, QCryptographicHash::Sha256));
            return;
        }
        try {
            syncAwait(updater.downloadVerified(*item));
            QFAIL("a changed MSI was kept");
        } catch (const UpdateDownloadError &e) {
            QCOMPARE(e.messageKey(), QStringLiteral("update.signatureInvalid"));
        }
        QCOMPARE(QDir(downloads.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestUpdateFeedLive)
#include "test_update_feed_live.moc"
