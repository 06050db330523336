/*
 * Checks how AppConfig turns JSON text, files and managed values into settings, and how it refuses
 * bad ones. The tests move from a single JSON text, through one file, to the lookup among several
 * sources. Good input is compared with expected values or with AppConfig::defaults(); bad input
 * must throw ConfigError, whose message is searched for the source, the field and the problem.
 * Table-driven tests take their rows from a _data slot, and the slot of the same name runs once
 * for each row. Files go into temporary folders, while the lookup test also changes environment
 * variables of the whole process.
 */
#include "core/config/app_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {
// JSON written with single quotes, which keeps the cases readable.
QByteArray json(const char *text)
{
    // Replaces every single quote, so {'apiUrl':5} becomes {"apiUrl":5}. A value in a test case
    // therefore cannot hold an apostrophe of its own.
    return QByteArray(text).replace('\'', '"');
}
} // namespace

class TestAppConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileGivesDefaults()
    {
        // The folder exists but the file in it does not, so a development build treats a missing
        // file as "use the defaults", not as an error.
        QTemporaryDir dir;
        const AppConfig c = AppConfig::fromFile(dir.filePath(QStringLiteral("absent.json")));
        QCOMPARE(c, AppConfig::defaults());
        QVERIFY(c.apiUrl.endsWith(QStringLiteral("/api/v2/")));
        QVERIFY(c.keycloakClientSecret.isEmpty());
    }

    void fileOverridesOnlyWhatItNames()
    {
        // Three behaviours in one text: blanks around a value are trimmed (' s3cret ' becomes
        // s3cret), an empty feed address is accepted, and apiUrl, which is not named, keeps its
        // default.
        const AppConfig c = AppConfig::fromJson(json("{'serverPodUrl':'https://app.example.test/"
                                                     "','keycloakClientSecret':' s3cret ','autoUpdateFeedUrl':''}"),
                                                QStringLiteral("cfg.json"));
        QCOMPARE(c.serverPodUrl, QStringLiteral("https://app.example.test/"));
        QCOMPARE(c.keycloakClientSecret, QStringLiteral("s3cret"));
        QCOMPARE(c.autoUpdateFeedUrl, QString());
        QCOMPARE(c.apiUrl, AppConfig::defaults().apiUrl);
    }

    void badFilesNameTheFileAndField_data()
    {
        // Column names must match the variable names in QFETCH, which looks the data up by name.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        // An empty field marks an error about the text as a whole: there is no field to blame, so
        // the test checks the file name alone.
        QTest::newRow("not json") << QByteArray("{oops") << QString();
        QTest::newRow("not an object") << QByteArray("[1,2]") << QString();
        QTest::newRow("not a text") << json("{'apiUrl':5}") << QStringLiteral("apiUrl");
        // Valid https address with its closing slash; the path alone is at fault, since /api/v1/
        // stands where /api/v2/ is accepted.
        QTest::newRow("api path") << json("{'apiUrl':'https://a.test/api/v1/'}") << QStringLiteral("apiUrl");
        QTest::newRow("relative url") << json("{'serverPodUrl':'app/'}") << QStringLiteral("serverPodUrl");
        // The slash rule differs by field: keycloakUrl must end at the host or port, without even
        // a slash, while the feed address below is refused for lacking one.
        QTest::newRow("keycloak slash") << json("{'keycloakUrl':'https://id.test/'}") << QStringLiteral("keycloakUrl");
        QTest::newRow("keycloak path") << json("{'keycloakUrl':'https://id.test/auth'}")
                                       << QStringLiteral("keycloakUrl");
        QTest::newRow("feed without slash")
            << json("{'autoUpdateFeedUrl':'https://u.test/feed'}") << QStringLiteral("autoUpdateFeedUrl");
        QTest::newRow("ftp") << json("{'serverPodUrl':'ftp://a.test/'}") << QStringLiteral("serverPodUrl");
        QTest::newRow("short key") << json("{'updatePublicKey':'AAAA'}") << QStringLiteral("updatePublicKey");
    }

    void badFilesNameTheFileAndField()
    {
        // The fetched variable hides the json() helper for the rest of this function, so texts
        // have to be built in the _data slot.
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        try {
            AppConfig::fromJson(json, QStringLiteral("/opt/corvane/corvane-config.json"));
            // Reached when nothing was thrown. QFAIL is needed here, as a test that merely fell
            // out of the try block would pass.
            QFAIL("a bad configuration was accepted");
        } catch (const ConfigError &e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(text.contains(QStringLiteral("/opt/corvane/corvane-config.json")), qPrintable(text));
            // Searching for the name with its quotes stops a longer name or part of an address
            // from passing as the field.
            if (!field.isEmpty())
                QVERIFY2(text.contains(QLatin1Char('"') + field + QLatin1Char('"')), qPrintable(text));
        }
    }

    // A deployment's file is judged strictly: what it gets wrong must be said, never papered over
    // by a default that quietly points somewhere else.
    void deploymentMistakesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("json"); // empty: no file at all
        // The enum travels through the table as an int and is cast back to AppConfigBuild when the
        // row runs.
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("message");
        const int development = int(AppConfigBuild::development);
        const int release = int(AppConfigBuild::release);
        // Differs from keycloakUrl in letter case alone, which shows that keys are matched
        // case-sensitively.
        QTest::newRow("misspelt key") << json("{'keycloakURL':'https://id.example.test'}") << development
                                      << QStringLiteral("field \"keycloakURL\": is not a known setting");
        QTest::newRow("http to a remote host")
            << json("{'serverPodUrl':'http://app.example.test/'}") << development
            << QStringLiteral("field \"serverPodUrl\": \"http://app.example.test/\" must use https");
        QTest::newRow("http to a remote identity provider")
            << json("{'keycloakUrl':'http://10.0.0.5'}") << development
            << QStringLiteral("field \"keycloakUrl\": \"http://10.0.0.5\" must use https");
        // googleAuthorizationEndpoint is the one required address left out. autoUpdateFeedUrl is
        // absent too, but that one may be missing even in a release build.
        QTest::newRow("release build, address left out")
            << json("{'serverPodUrl':'https://app.example.test/','apiUrl':'https://app.example.test/api/v2/',"
                    "'keycloakUrl':'https://id.example.test','googleTokenEndpoint':'https://g.example.test/token'}")
            << release << QStringLiteral("field \"googleAuthorizationEndpoint\": is missing");
        // With everything missing, the message must still mention serverPodUrl; a release build
        // has no default to put in its place.
        QTest::newRow("release build, no file")
            << QByteArray() << release << QStringLiteral("field \"serverPodUrl\": is missing");
    }
    void deploymentMistakesAreNamed()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, build);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("corvane-config.json"));
        // The inner scope matters: QFile closes, and so flushes, at its end, before fromFile reads
        // the same path.
        if (!json.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(json);
        }
        try {
            AppConfig::fromFile(path, AppConfigBuild(build));
            QFAIL("a bad configuration was accepted");
        } catch (const ConfigError &e) {
            const QString text = QString::fromUtf8(e.what());
            // The message has to begin with the source, so the path is checked at the start and
            // the problem anywhere after it.
            QVERIFY2(text.startsWith(QStringLiteral("Configuration ") + path), qPrintable(text));
            QVERIFY2(text.contains(message), qPrintable(text));
        }
    }

    void loopbackMayUseHttpAndReleaseBuildsTakeAWholeFile()
    {
        const AppConfig local = AppConfig::fromJson(
            json("{'serverPodUrl':'http://localhost:9000/','keycloakUrl':'http://[::1]:9001'}"), QStringLiteral("c"));
        QCOMPARE(local.serverPodUrl, QStringLiteral("http://localhost:9000/"));
        // Release defaults leave the address empty, which is what lets a forgotten one be noticed
        // instead of filled in.
        QCOMPARE(AppConfig::defaults(AppConfigBuild::release).serverPodUrl, QString());
        const AppConfig released = AppConfig::fromJson(
            json("{'serverPodUrl':'https://app.example.test/','apiUrl':'https://app.example.test/api/v2/',"
                 "'keycloakUrl':'https://id.example.test','googleAuthorizationEndpoint':'https://g.example.test/a',"
                 "'googleTokenEndpoint':'https://g.example.test/token'}"),
            QStringLiteral("c"), AppConfigBuild::release);
        // The feed address was left out of a release file: it stays empty and raises no error.
        QCOMPARE(released.autoUpdateFeedUrl, QString());
        QCOMPARE(released.keycloakUrl, QStringLiteral("https://id.example.test"));
    }

    void secretsNeverAppearInErrors()
    {
        // The secret itself is acceptable and apiUrl is what fails, so this catches a message that
        // quotes more of the file than the faulty field.
        try {
            AppConfig::fromJson(json("{'keycloakClientSecret':'TOPSECRET','apiUrl':'nope'}"), QStringLiteral("c.json"));
            QFAIL("accepted");
        } catch (const ConfigError &e) {
            QVERIFY(!QString::fromUtf8(e.what()).contains(QStringLiteral("TOPSECRET")));
        }
    }

    // A rollout writes the file into a machine-wide configuration folder; the one beside the
    // executable still wins, the user's own configuration folder is never asked, and a folder the
    // user could have planted through XDG_CONFIG_DIRS is refused (and logged) however it is named.
    void lookupGoesBesideTheExecutableThenSystemFolders()
    {
        QTemporaryDir root;
        const QString userHome = root.filePath(QStringLiteral("home-config"));
        // Ends in etc/xdg like the real system folder, so a check on the tail of the path would
        // wrongly let it through.
        const QString planted = root.filePath(QStringLiteral("etc/xdg"));
        const QString tail = QStringLiteral("/corvane/corvane-config.json");
        // The lambda must return void, because QVERIFY leaves it with a plain return on failure.
        auto write = [](const QString &path, const char *url) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(json("{'serverPodUrl':'%1'}").replace("%1", url));
        };
        write(planted + tail, "http://127.0.0.1:9999/");
        write(userHome + tail, "http://127.0.0.1:9998/");
        qputenv("XDG_CONFIG_HOME", userHome.toUtf8());
        // The planted folder comes first in the colon-separated list, so it would take precedence
        // over /etc/xdg if it were not refused.
        qputenv("XDG_CONFIG_DIRS", (planted + QStringLiteral(":/etc/xdg")).toUtf8());
        // Must be set before searchPaths() logs. It is also a check: QtTest fails the test if the
        // expected warning never comes. The path is escaped because characters such as dots have a
        // meaning in a pattern.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^configuration ignored: ") +
                                                QRegularExpression::escape(planted + tail) + QStringLiteral(" - .+")));
        const QStringList paths = AppConfig::searchPaths();
        // Removed before the first check, since a failing QCOMPARE returns at once and would leave
        // the variables set for the tests that follow.
        qunsetenv("XDG_CONFIG_DIRS");
        qunsetenv("XDG_CONFIG_HOME");

        QCOMPARE(paths.value(0), QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-config.json"));
        QVERIFY(!paths.contains(planted + tail));
        QVERIFY(!paths.contains(userHome + tail));
        // Compared only where root owns /etc/xdg; for a missing folder ownerId() does not give 0.
        // The path is expected in the list whether or not the file exists.
        if (QFileInfo(QStringLiteral("/etc/xdg")).ownerId() == 0)
            QCOMPARE(paths.mid(1), QStringList{QStringLiteral("/etc/xdg") + tail});
        // A real configuration on the machine running the test would change the result, so the
        // defaults are compared only when neither file is there.
        if (!QFileInfo::exists(paths.value(0)) && !QFileInfo::exists(QStringLiteral("/etc/xdg") + tail))
            QCOMPARE(AppConfig::fromFirstExisting(paths, AppConfigBuild::development).serverPodUrl,
                     AppConfig::defaults(AppConfigBuild::development).serverPodUrl);

        try {
            // In a release build, finding no file is an error, and the message must list the place
            // that was searched.
            AppConfig::fromFirstExisting({root.filePath(QStringLiteral("nowhere.json"))}, AppConfigBuild::release);
            QFAIL("a release build without any file was accepted");
        } catch (const ConfigError &e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(text.contains(QStringLiteral("none found at ") + root.filePath(QStringLiteral("nowhere.json"))),
                     qPrintable(text));
        }
    }

    // The machine's managed settings (on Windows the policy key) come field by field before the
    // machine-wide file; the file beside the executable still wins as a whole.
    void managedSettingsComeFieldByFieldBeforeTheMachineFile_data()
    {
        QTest::addColumn<bool>("besideFile");
        QTest::addColumn<bool>("machineFile");
        QTest::addColumn<QStringList>("policy"); // name=value
        QTest::addColumn<QString>("serverPodUrl");
        QTest::addColumn<QString>("keycloakUrl");
        QTest::addColumn<QString>("googleClientId");
        // Expected wherever no source in force names keycloakUrl.
        const QString dfltKc = AppConfig::defaults(AppConfigBuild::development).keycloakUrl;
        // The result is a mixture: keycloakUrl from the policy, the other two fields from the
        // machine file.
        QTest::newRow("policy over the machine file")
            << false << true << QStringList{QStringLiteral("keycloakUrl=https://id.policy.example")}
            << QStringLiteral("https://pod.file.example/") << QStringLiteral("https://id.policy.example")
            << QStringLiteral("file-client");
        QTest::newRow("policy alone over the defaults")
            << false << false
            << QStringList{QStringLiteral("serverPodUrl=https://pod.policy.example/"),
                           QStringLiteral("googleClientId=policy-client")}
            << QStringLiteral("https://pod.policy.example/") << dfltKc << QStringLiteral("policy-client");
        // Had the empty value counted, it would have blanked the pod address; the file's value has
        // to survive.
        QTest::newRow("an empty policy value is no setting")
            << false << true << QStringList{QStringLiteral("serverPodUrl=")}
            << QStringLiteral("https://pod.file.example/") << QStringLiteral("https://id.file.example")
            << QStringLiteral("file-client");
        QTest::newRow("no policy: the machine file")
            << false << true << QStringList{} << QStringLiteral("https://pod.file.example/")
            << QStringLiteral("https://id.file.example") << QStringLiteral("file-client");
        // The file beside the executable names only serverPodUrl. The other fields still come from
        // the defaults, not from the policy or the machine file, so nothing is merged into it.
        QTest::newRow("the file beside the executable wins whole")
            << true << true << QStringList{QStringLiteral("keycloakUrl=https://id.policy.example")}
            << QStringLiteral("https://pod.beside.example/") << dfltKc << QString();
    }

    void managedSettingsComeFieldByFieldBeforeTheMachineFile()
    {
        QFETCH(bool, besideFile);
        QFETCH(bool, machineFile);
        QFETCH(QStringList, policy);
        QFETCH(QString, serverPodUrl);
        QFETCH(QString, keycloakUrl);
        QFETCH(QString, googleClientId);
        QTemporaryDir dir;
        const QString beside = dir.filePath(QStringLiteral("app/corvane-config.json"));
        const QString machine = dir.filePath(QStringLiteral("ProgramData/Corvane/corvane-config.json"));
        auto write = [](const QString &path, const QByteArray &content) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        if (besideFile)
            write(beside, json("{'serverPodUrl':'https://pod.beside.example/'}"));
        if (machineFile)
            write(machine, json("{'serverPodUrl':'https://pod.file.example/','keycloakUrl':'https://id.file.example',"
                                "'googleClientId':'file-client'}"));
        AppConfig::PolicyValues values;
        // Splits at the first '=' only, so a value may contain more of them; "serverPodUrl="
        // yields the name with an empty value.
        for (const QString &entry : policy)
            values.append({entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)});
        // Both paths are passed whether or not the row wrote the files, so absent ones must be
        // skipped. The policy values are handed in directly, which lets the test run without a
        // registry.
        const AppConfig c =
            AppConfig::fromSources(beside, {machine}, values, QStringLiteral("HKLM\\SOFTWARE\\Policies\\Corvane"),
                                   AppConfigBuild::development);
        QCOMPARE(c.serverPodUrl, serverPodUrl);
        QCOMPARE(c.keycloakUrl, keycloakUrl);
        QCOMPARE(c.googleClientId, googleClientId);
    }

    // A managed value is checked as a file's would be, and the error says where it came from.
    void aBadManagedValueNamesThePolicyAndTheField()
    {
        // Neither file is created, so the managed value is the one possible cause of the error.
        QTemporaryDir dir;
        const AppConfig::PolicyValues values{{QStringLiteral("keycloakUrl"), QStringLiteral("http://id.example.com")}};
        try {
            AppConfig::fromSources(dir.filePath(QStringLiteral("none.json")), {dir.filePath(QStringLiteral("no.json"))},
                                   values, QStringLiteral("HKLM\\SOFTWARE\\Policies\\Corvane"),
                                   AppConfigBuild::development);
            QFAIL("an http address of another computer was accepted");
        } catch (const ConfigError &e) {
            const QString text = QString::fromUtf8(e.what());
            // For a managed value the source reads as the policy's name followed by the field in
            // brackets, where a file's error has its path.
            QVERIFY2(text.contains(QStringLiteral("HKLM\\SOFTWARE\\Policies\\Corvane (keycloakUrl)")),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("field \"keycloakUrl\"")), qPrintable(text));
        }
        // Pins the number of settings: adding or removing a field means changing this count as
        // well.
        QCOMPARE(AppConfig::fieldNames().size(), 10);
        QVERIFY(AppConfig::fieldNames().contains(QStringLiteral("updatePublicKey")));
    }
};

// Creates a QCoreApplication, which applicationDirPath() relies on, without needing a display. The
// .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAppConfig)
#include "test_app_config.moc"
