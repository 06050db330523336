/*
 * Checks how AppConfig is built from a file or from JSON bytes: defaults where nothing is given,
 * overrides field by field, and a ConfigError for unusable input. The error tests pass a path
 * along with the bytes and look for it, and for the faulty field, in the message. One test makes
 * sure that a secret stays out of that message.
 */
#include "core/config/app_config.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {
// JSON written with single quotes, which keeps the cases readable.
QByteArray json(const char *text)
{
    // Replaces every single quote, so a value in these cases cannot contain an apostrophe.
    return QByteArray(text).replace('\'', '"');
}
} // namespace

class TestAppConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        const AppConfig c = AppConfig::fromFile(dir.filePath(QStringLiteral("absent.json")));
        QCOMPARE(c, AppConfig::defaults());
        QVERIFY(c.apiUrl.endsWith(QStringLiteral("/api/v2/")));
        QVERIFY(c.keycloakClientSecret.isEmpty());
    }

    void fileOverridesOnlyWhatItNames()
    {
        // Spaces around a value are dropped, so ' s3cret ' is read as s3cret. A field given as ''
        // is accepted and ends up empty; QString treats null and empty as equal in the comparison
        // below.
        const AppConfig c = AppConfig::fromJson(
            json("{'serverPodUrl':'https://app.example.test/','keycloakClientSecret':' s3cret ','autoUpdateFeedUrl':''}"),
            QStringLiteral("cfg.json"));
        QCOMPARE(c.serverPodUrl, QStringLiteral("https://app.example.test/"));
        QCOMPARE(c.keycloakClientSecret, QStringLiteral("s3cret"));
        QCOMPARE(c.autoUpdateFeedUrl, QString());
        QCOMPARE(c.apiUrl, AppConfig::defaults().apiUrl);
    }

    void badFilesNameTheFileAndField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        // An empty field means that only the file path is expected in the message, as there is no
        // object whose field could be named.
        QTest::newRow("not json") << QByteArray("{oops") << QString();
        QTest::newRow("not an object") << QByteArray("[1,2]") << QString();
        QTest::newRow("not a text") << json("{'apiUrl':5}") << QStringLiteral("apiUrl");
        QTest::newRow("api path") << json("{'apiUrl':'https://a.test/api/v1/'}") << QStringLiteral("apiUrl");
        QTest::newRow("relative url") << json("{'serverPodUrl':'app/'}") << QStringLiteral("serverPodUrl");
        QTest::newRow("keycloak slash") << json("{'keycloakUrl':'https://id.test/'}") << QStringLiteral("keycloakUrl");
        QTest::newRow("keycloak path") << json("{'keycloakUrl':'https://id.test/auth'}") << QStringLiteral("keycloakUrl");
        // The slash rules are opposite: this address is refused for lacking the final slash, while
        // keycloakUrl above is refused for having one.
        QTest::newRow("feed without slash") << json("{'autoUpdateFeedUrl':'https://u.test/feed'}")
                                            << QStringLiteral("autoUpdateFeedUrl");
        // The address is absolute and ends in a slash, which leaves the scheme as the reason for
        // refusal.
        QTest::newRow("ftp") << json("{'serverPodUrl':'ftp://a.test/'}") << QStringLiteral("serverPodUrl");
        QTest::newRow("short key") << json("{'updatePublicKey':'AAAA'}") << QStringLiteral("updatePublicKey");
    }

    void badFilesNameTheFileAndField()
    {
        // From here on the local variable hides the json() helper.
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        try {
            // The path only labels the error; the content comes from the bytes, so no such file
            // has to exist.
            AppConfig::fromJson(json, QStringLiteral("/opt/corvane/corvane-config.json"));
            QFAIL("a bad configuration was accepted");
        } catch (const ConfigError &e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(text.contains(QStringLiteral("/opt/corvane/corvane-config.json")), qPrintable(text));
            // Looks for the name with its double quotes, as in "apiUrl", so a mere mention inside
            // a longer word does not count.
            if (!field.isEmpty())
                QVERIFY2(text.contains(QLatin1Char('"') + field + QLatin1Char('"')), qPrintable(text));
        }
    }

    // The secret itself is acceptable and apiUrl is what fails, so this catches a message that
    // quotes other parts of the input.
    void secretsNeverAppearInErrors()
    {
        try {
            AppConfig::fromJson(json("{'keycloakClientSecret':'TOPSECRET','apiUrl':'nope'}"), QStringLiteral("c.json"));
            QFAIL("accepted");
        } catch (const ConfigError &e) {
            QVERIFY(!QString::fromUtf8(e.what()).contains(QStringLiteral("TOPSECRET")));
        }
    }
};

QTEST_GUILESS_MAIN(TestAppConfig)
#include "test_app_config.moc"
