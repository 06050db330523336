// A configuration file the program cannot use stops it with one message that names the file and
// the field, and exit code 1, before anything is opened: checked with the real executable, copied
// beside each file the way an installation places it.

#include "core/config/app_config.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestConfigErrors : public QObject
{
    Q_OBJECT

    QTemporaryDir m_install;
    QTemporaryDir m_home;
    QString m_exe;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_install.isValid() && m_home.isValid());
        m_exe = m_install.filePath(QStringLiteral("corvane"));
        QVERIFY(QFile::copy(QStringLiteral(CORVANE_EXE), m_exe));
    }

    void badConfigurationEndsWithOneMessage_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("releaseOnly");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("problem");

        const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(); };
        // A misspelt key must not quietly fall back to the built-in development addresses.
        QTest::newRow("unknown key") << json({{"keycloakURL", "https://id.example.com"}}) << false << "keycloakURL"
                                     << "is not a known setting";
        QTest::newRow("http to a remote host")
            << json({{"serverPodUrl", "http://app.example.com/"}}) << false << "serverPodUrl"
            << "must use https";
        QTest::newRow("not JSON") << QByteArray("{\"serverPodUrl\": ") << false << QString() << "is not valid JSON";
        // Every address but one: a release build has no built-in address to fall back to.
        QTest::newRow("missing address in a release build")
            << json({{"serverPodUrl", "https://app.example.com/"},
                     {"apiUrl", "https://app.example.com/api/v2/"},
                     {"autoUpdateFeedUrl", "https://app.example.com/updates/"},
                     {"googleAuthorizationEndpoint", "https://accounts.example.com/auth"},
                     {"googleTokenEndpoint", "https://accounts.example.com/token"}})
            << true << "keycloakUrl"
            << "is missing";
    }

    void badConfigurationEndsWithOneMessage()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, releaseOnly);
        QFETCH(QString, field);
        QFETCH(QString, problem);
        if (releaseOnly && !CORVANE_EXE_RELEASE_BUILD)
            QSKIP("the executable is a development build, which fills a missing address with the local server's "
                  "(configure with -DCORVANE_RELEASE_BUILD=ON to run this row)");

        const QString configPath = m_install.filePath(QString::fromLatin1(corvane::AppConfig::fileName));
        QFile config(configPath);
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(json);
        config.close();

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A home, runtime folder and no session bus of its own: the run touches nothing of the user's.
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(m_exe, {});
        QVERIFY2(process.waitForFinished(60000), "the program did not end: a dialog may be waiting");
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());

        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString where = field.isEmpty() ? QStringLiteral("Configuration %1: ").arg(configPath)
                                              : QStringLiteral("Configuration %1, field \"%2\"").arg(configPath, field);
        QCOMPARE(err.count(QStringLiteral("Configuration ")), 1);
        QVERIFY2(err.contains(where), qPrintable(err));
        QVERIFY2(err.contains(problem), qPrintable(err));
        QVERIFY2(out.isEmpty(), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestConfigErrors)
#include "test_config_errors.moc"
