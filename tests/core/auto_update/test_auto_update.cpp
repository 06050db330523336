#include "core/async/sync_await.h"
#include "core/auto_update/app_auto_update_helper.h"
#include "core/auto_update/app_auto_update_repository_impl.h"
#include "core/auto_update/appcast_parser.h"
#include "core/auto_update/auto_update_provider_factory.h"
#include "core/auto_update/check_update_use_case.h"
#include "core/auto_update/is_auto_update_supported_use_case.h"
#include "core/auto_update/setup_auto_update_use_case.h"
#include "core/config/app_config.h"
#include "core/di/core_di.h"
#include "core/registry/registry.h"

#include <QTest>

#include <stdexcept>

using namespace corvane;

namespace {

struct FeedItem
{
    QString os;
    QString version;
};

QByteArray feedOf(const QList<FeedItem> &items)
{
    QByteArray xml =
        "<?xml version='1.0' encoding='utf-8'?>"
        "<rss version='2.0' "
        "xmlns:sparkle='http://www.andymatuschak.org/xml-namespaces/sparkle'><channel><title>Corvane</title>";
    for (const FeedItem &item : items) {
        const QString os = item.os.isEmpty() ? QString() : QStringLiteral(" sparkle:os=\"%1\"").arg(item.os);
        xml += QStringLiteral("<item><title>%1</title><sparkle:version>%1</sparkle:version>"
                              "<enclosure url=\"https://updates.example/corvane-%1.bin\" length=\"10\"%2 "
                              "sparkle:edSignature=\"c2ln\" type=\"application/octet-stream\"/></item>")
                   .arg(item.version, os)
                   .toUtf8();
    }
    return xml + "</channel></rss>";
}

class FakeProvider : public AutoUpdateProvider
{
public:
    explicit FakeProvider(QString feed)
        : m_feed(std::move(feed))
    {
    }
    QString feedUrl() const override { return m_feed; }
    QCoro::Task<> setUpAutoUpdate() override
    {
        ++setUps;
        co_return;
    }
    QCoro::Task<> checkUpdate() override
    {
        ++checks;
        co_return;
    }
    int setUps = 0;
    int checks = 0;

private:
    QString m_feed;
};

const QString kTestKey = QString::fromLatin1(QByteArray(32, '\x07').toBase64());

} // namespace

Q_DECLARE_METATYPE(QList<FeedItem>)

class TestAutoUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feedAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("feed");
        QTest::newRow("trailing slash keeps an empty segment")
            << "https://updates.example/corvane/"
            << "https://updates.example/corvane//windows/appcast.xml";
        QTest::newRow("no trailing slash") << "https://updates.example/corvane"
                                           << "https://updates.example/corvane/windows/appcast.xml";
        QTest::newRow("host with slash") << "https://updates.example/"
                                         << "https://updates.example/windows/appcast.xml";
        QTest::newRow("host only") << "https://updates.example"
                                   << "https://updates.example/windows/appcast.xml";
        QTest::newRow("port kept, query and fragment dropped") << "http://127.0.0.1:8088/updates/?channel=beta#x"
                                                               << "http://127.0.0.1:8088/updates//windows/appcast.xml";
        QTest::newRow("explicit port kept as written") << "https://updates.example:443/a/"
                                                       << "https://updates.example:443/a//windows/appcast.xml";
        QTest::newRow("user info dropped") << "https://user:secret@updates.example/a/"
                                           << "https://updates.example/a//windows/appcast.xml";
        QTest::newRow("encoded segment kept") << "https://updates.example/my%20app/"
                                              << "https://updates.example/my%20app//windows/appcast.xml";
    }

    void feedAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, feed);
        QCOMPARE(AppAutoUpdateHelper::addFeedFilePathToFeedUrl(base).toString(QUrl::FullyEncoded), feed);
    }

    void feedAddressRefused_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "not an address";
        QTest::newRow("broken host") << "http://[::1";
        QTest::newRow("no host") << "file:///etc/passwd";
    }

    void feedAddressRefused()
    {
        QFETCH(QString, base);
        try {
            AppAutoUpdateHelper::addFeedFilePathToFeedUrl(base);
            QFAIL("no error raised");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Provided Url is not valid"));
        }
    }

    void newestItemForThisPlatform_data()
    {
        QTest::addColumn<QList<FeedItem>>("items");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("offered"); // empty: nothing to offer

        using L = QList<FeedItem>;
        const QString linux = QStringLiteral("linux-x64");
        QTest::newRow("newer build") << L{{"linux-x64", "1.0.0.2"}} << linux << "1.0.0.1"
                                     << "1.0.0.2";
        QTest::newRow("same build") << L{{"linux-x64", "1.0.0.1"}} << linux << "1.0.0.1"
                                    << "";
        QTest::newRow("older") << L{{"linux-x64", "0.9.9"}} << linux << "1.0.0.1"
                               << "";
        QTest::newRow("numbers by value")
            << L{{"linux-x64", "1.2"}, {"linux-x64", "1.10"}, {"linux-x64", "1.9"}} << linux << "1.0"
            << "1.10";
        QTest::newRow("items without os are windows items") << L{{"", "9.0"}} << linux << "1.0"
                                                            << "";
        QTest::newRow("windows takes them") << L{{"", "9.0"}, {"linux-x64", "9.5"}} << "windows-x64"
                                            << "1.0"
                                            << "9.0";
        QTest::newRow("os family matches") << L{{"linux", "1.1"}} << linux << "1.0"
                                           << "1.1";
        QTest::newRow("other platform's newer item ignored")
            << L{{"windows-x64", "5.0"}, {"linux-x64", "1.1"}} << linux << "1.0"
            << "1.1";
        QTest::newRow("pre-release older than its release") << L{{"linux-x64", "1.1b1"}} << linux << "1.1"
                                                            << "";
        QTest::newRow("pre-release newer than the previous") << L{{"linux-x64", "1.1b2"}} << linux << "1.1b1"
                                                             << "1.1b2";
        QTest::newRow("trailing zeros are equal") << L{{"linux-x64", "1.0.0.0"}} << linux << "1.0"
                                                  << "";
        QTest::newRow("more numbers are newer") << L{{"linux-x64", "1.0.0.1"}} << linux << "1.0"
                                                << "1.0.0.1";
        QTest::newRow("huge numbers") << L{{"linux-x64", "1.99999999999999999999"}} << linux << "1.9"
                                      << "1.99999999999999999999";
        QTest::newRow("empty feed") << L{} << linux << "1.0"
                                    << "";
    }

    void newestItemForThisPlatform()
    {
        QFETCH(QList<FeedItem>, items);
        QFETCH(QString, platform);
        QFETCH(QString, running);
        QFETCH(QString, offered);
        const std::optional<AppcastItem> newest = AppcastParser::newestFor(feedOf(items), platform);
        const bool newer = newest && AppcastParser::compareVersions(newest->version, running) > 0;
        QCOMPARE(newer ? newest->version : QString(), offered);
    }

    void itemFieldsAreRead()
    {
        const QByteArray xml =
            "<rss xmlns:sparkle='http://www.andymatuschak.org/xml-namespaces/sparkle'><channel>"
            "          <item><title>Corvane 2.0</title>"
            "            <sparkle:version>2.0.0.7</sparkle:version>"
            "            <sparkle:shortVersionString>2.0</sparkle:shortVersionString>"
            "            <sparkle:releaseNotesLink>https://updates.example/notes/2.0.html</sparkle:releaseNotesLink>"
            "            <enclosure url='https://updates.example/corvane-2.0.AppImage' length='1234' "
            "sparkle:os='linux-x64'"
            "                       sparkle:edSignature='QUJD' type='application/octet-stream'/></item>"
            "          <item><title>no enclosure</title><sparkle:version>3.0</sparkle:version></item>"
            "          <item><title>bad scheme</title><enclosure url='file:///etc/passwd' sparkle:version='4.0' "
            "sparkle:os='linux-x64'/></item>"
            "          <item><title>notes not on the web</title><sparkle:version>1.5</sparkle:version>"
            "            <sparkle:releaseNotesLink>javascript:alert(1)</sparkle:releaseNotesLink>"
            "            <enclosure url='http://updates.example/old.bin' sparkle:os='linux-x64'/></item>"
            "        </channel></rss>";
        const std::vector<AppcastItem> items = AppcastParser::parse(xml);
        QCOMPARE(items.size(), size_t(2));
        const AppcastItem &item = items.front();
        QCOMPARE(item.title, QStringLiteral("Corvane 2.0"));
        QCOMPARE(item.version, QStringLiteral("2.0.0.7"));
        QCOMPARE(item.displayVersion, QStringLiteral("2.0"));
        QCOMPARE(item.releaseNotesLink,
                 std::optional<QUrl>(QUrl(QStringLiteral("https://updates.example/notes/2.0.html"))));
        QCOMPARE(item.url, QUrl(QStringLiteral("https://updates.example/corvane-2.0.AppImage")));
        QCOMPARE(item.length, std::optional<qint64>(1234));
        QCOMPARE(item.edSignature, QStringLiteral("QUJD"));
        QCOMPARE(item.os, QStringLiteral("linux-x64"));
        QCOMPARE(items.back().releaseNotesLink, std::nullopt);
        QCOMPARE(items.back().displayVersion, QStringLiteral("1.5"));
    }

    void malformedFeedsAreErrors_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html") << QByteArray("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("cut off") << QByteArray("<rss><channel><item><title>x</ti");
        QTest::newRow("json") << QByteArray("{\"items\": []}");
    }

    void malformedFeedsAreErrors()
    {
        QFETCH(QByteArray, xml);
        QVERIFY_THROWS_EXCEPTION(AppcastError, AppcastParser::newestFor(xml, QStringLiteral("linux-x64")));
    }

    void emptyFeedAddressSwitchesUpdatesOff_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<int>("calls");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("set") << "https://updates.example/" << 1;
    }

    void emptyFeedAddressSwitchesUpdatesOff()
    {
        QFETCH(QString, feed);
        QFETCH(int, calls);
        auto provider = std::make_shared<FakeProvider>(feed);
        AppAutoUpdateRepositoryImpl repository(provider);
        syncAwait(repository.setUpAutoUpdate());
        syncAwait(repository.checkUpdate());
        QCOMPARE(provider->setUps, calls);
        QCOMPARE(provider->checks, calls);
        QVERIFY(repository.isAutoUpdateSupported());
    }

    void providerWithoutKeyOrWithBadAddressStaysOff()
    {
        SparkleAutoUpdateProviderImpl::Options options;
        // No signing key: nothing is started and a check does nothing.
        SparkleAutoUpdateProviderImpl unsigned_(QStringLiteral("https://updates.example/"), options);
        syncAwait(unsigned_.setUpAutoUpdate());
        syncAwait(unsigned_.checkUpdate());
        QVERIFY(!unsigned_.appcastUpdater());

        options.publicKeyBase64 = kTestKey;
        SparkleAutoUpdateProviderImpl broken(QStringLiteral("::not a url::"), options);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, syncAwait(broken.setUpAutoUpdate()));
        syncAwait(broken.checkUpdate());
        QVERIFY(!broken.appcastUpdater());
    }

    void coreRegistrationsGiveTheUseCases()
    {
        Registry registry;
        registry.pushScope(QStringLiteral("preAuthScope"), [&registry] { CoreDI::setup(registry); });
        QVERIFY(registry.get<IsAutoUpdateSupportedUseCase>()->execute());
        // The development defaults carry no signing key: set-up leaves self-update off, quietly.
        syncAwait(registry.get<SetupAutoUpdateUseCase>()->execute());
        syncAwait(registry.get<CheckUpdateUseCase>()->execute());
        QCOMPARE(registry.get<AutoUpdateProvider>()->feedUrl(), registry.get<AppConfig>()->autoUpdateFeedUrl);
    }

    void builtInClientOnceAKeyIsConfigured()
    {
        SparkleAutoUpdateProviderImpl::Options options;
        options.publicKeyBase64 = kTestKey;
        auto provider =
            AutoUpdateProviderFactory::buildProvider(QStringLiteral("https://updates.example/corvane/"), options);
        syncAwait(provider->setUpAutoUpdate());
        auto *appcast = static_cast<SparkleAutoUpdateProviderImpl *>(provider.get())->appcastUpdater();
        QVERIFY(appcast);
        QCOMPARE(appcast->checkIntervalSeconds(), 3600);
        // A second set-up keeps the one client.
        syncAwait(provider->setUpAutoUpdate());
        QCOMPARE(static_cast<SparkleAutoUpdateProviderImpl *>(provider.get())->appcastUpdater(), appcast);
    }
};

QTEST_GUILESS_MAIN(TestAutoUpdate)
#include "test_auto_update.moc"
