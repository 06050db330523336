// `--print-client-config`: the client's configuration file for a running devserver, with the same
// client secret and Google client id the server uses.
#include "support/dev_server_process.h"

#include "core/config/app_config.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

QByteArray printConfig(const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(QStringLiteral(CORVANE_DEVSERVER_EXE),
                  QStringList{QStringLiteral("--print-client-config")} + arguments);
    process.waitForFinished(30000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

} // namespace

class TestDevserverClientConfig : public QObject
{
    Q_OBJECT

private slots:
    void printedConfig_pointsTheClientAtTheRunningServer()
    {
        DevServerProcess server;
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        int exitCode = 0;
        const QByteArray json = printConfig(
            {QStringLiteral("--port"), QString::number(server.port()), QStringLiteral("--data"), server.dataDir()},
            &exitCode);
        QCOMPARE(exitCode, 0);
        const AppConfig config = AppConfig::fromJson(json, QStringLiteral("printed"));
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        QCOMPARE(config.serverPodUrl, base + '/');
        QCOMPARE(config.keycloakUrl, base);
        QCOMPARE(config.apiUrl, base + QStringLiteral("/api/v2/"));
        QCOMPARE(config.googleAuthorizationEndpoint, base + QStringLiteral("/o/oauth2/v2/auth"));
        QCOMPARE(config.googleTokenEndpoint, base + QStringLiteral("/token"));
        QCOMPARE(config.keycloakClientSecret, server.clientSecret());
        QCOMPARE(config.googleClientId, QString::fromLatin1(DevServerProcess::googleClientId));
    }

    void newDataFolder_getsItsOwnSecretOnce()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        int exitCode = 0;
        const auto secretOf = [&](const QString &dir) {
            const QByteArray json =
                printConfig({QStringLiteral("--port"), QStringLiteral("9"), QStringLiteral("--data"), dir}, &exitCode);
            return AppConfig::fromJson(json, QStringLiteral("printed")).keycloakClientSecret;
        };
        const QString a = secretOf(first.path());
        QCOMPARE(exitCode, 0);
        QCOMPARE(a.size(), 36);
        QCOMPARE(secretOf(first.path()), a); // stored, not made up again
        QVERIFY(secretOf(second.path()) != a);
        const QFile::Permissions permissions = QFile::permissions(first.filePath(QStringLiteral("settings.json")));
        QVERIFY(!(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
    }

    void badCommandLines_areRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no port") << QStringList{QStringLiteral("--port"), QStringLiteral("0")};
        QTest::newRow("port too big") << QStringList{QStringLiteral("--port"), QStringLiteral("70000")};
        QTest::newRow("unknown seed") << QStringList{QStringLiteral("--port"), QStringLiteral("9"),
                                                     QStringLiteral("--seed"), QStringLiteral("huge")};
        QTest::newRow("empty secret") << QStringList{QStringLiteral("--port"), QStringLiteral("9"),
                                                     QStringLiteral("--client-secret"), QStringLiteral(" ")};
        QTest::newRow("stray argument") << QStringList{QStringLiteral("--port"), QStringLiteral("9"),
                                                       QStringLiteral("x")};
    }

    void badCommandLines_areRefused()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        int exitCode = 0;
        const QByteArray out = printConfig(arguments + QStringList{QStringLiteral("--data"), dir.path()}, &exitCode);
        QVERIFY(exitCode != 0);
        QVERIFY(out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDevserverClientConfig)
#include "test_devserver_client_config.moc"
