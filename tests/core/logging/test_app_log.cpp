// The log file and the redaction every log line passes: rotation at the size with three files
// kept, the line format, and that no token, key or secret reaches the file.

#include "core/logging/app_log.h"
#include "core/logging/log_redaction.h"
#include "core/logging/rotating_log_file.h"
#include "platform/log_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

Q_LOGGING_CATEGORY(lcLogTest, "corvane.logtest")
Q_LOGGING_CATEGORY(lcLogTestErrors, "corvane.errors")

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestAppLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The test run switches debug output off; these cases are about what debug lines become.
        const_cast<QLoggingCategory &>(lcLogTest()).setEnabled(QtDebugMsg, true);
    }

    void cleanup()
    {
        AppLog::uninstall();
        LogRedaction::clearSecrets();
    }

    void rotatesAtItsSizeAndKeepsThreeFiles()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("state/corvane"));
        RotatingLogFile log(folder, QStringLiteral("corvane.log"), 1000, 3);
        for (int i = 0; i < 100; ++i)
            QVERIFY(log.write(QStringLiteral("line %1 ").arg(i, 3, 10, QChar(u'0')).toUtf8() + QByteArray(80, 'x')));

        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"corvane.log", "corvane.log.1", "corvane.log.2"}));
        for (const QString &path : log.files())
            QVERIFY2(QFileInfo(path).size() <= 1000, qPrintable(path));
        // Newest in the file itself, older ones numbered upwards; the oldest lines are gone.
        QVERIFY(readAll(log.filePath()).contains("line 099"));
        QVERIFY(readAll(folder + QStringLiteral("/corvane.log.2")).contains("line 07"));
        for (const QString &path : log.files())
            QVERIFY(!readAll(path).contains("line 000"));

        const QStringList tail = log.tail(15);
        QCOMPARE(tail.size(), 15);
        QVERIFY(tail.first().startsWith(QStringLiteral("line 085")));
        QVERIFY(tail.last().startsWith(QStringLiteral("line 099")));
        // Only the user reads the log: it tells where this computer connects from.
        QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QCOMPARE(QFileInfo(log.filePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // The program's own configuration: 1 MiB per file, three files, whatever is logged.
    void theProgramsLogStaysWithinThreeMebibytes()
    {
        QTemporaryDir dir;
        // Five megabytes on the test's own output would help nobody.
        const QtMessageHandler original =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        AppLog::install(dir.path());
        const QString filler(200, u'y');
        for (int i = 0; i < 20000; ++i)
            qCInfo(lcLogTest).noquote() << i << filler;
        const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, (QStringList{"corvane.log", "corvane.log.1", "corvane.log.2"}));
        for (const QString &name : files)
            QVERIFY(QFileInfo(dir.filePath(name)).size() <= RotatingLogFile::defaultMaxBytes);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("corvane.log.2"))).size() >
                RotatingLogFile::defaultMaxBytes - 300);
        QVERIFY(AppLog::tail(1).value(0).contains(QStringLiteral(" 19999 ")));
        AppLog::uninstall();
        qInstallMessageHandler(original);
    }

    void linesCarryTimeLevelAndCategory()
    {
        QTemporaryDir dir;
        AppLog::install(dir.path());
        qCWarning(lcLogTest) << "socket refused";
        qCDebug(lcLogTest) << "just chatter";
        qCInfo(lcLogTestErrors).noquote() << "errors.noInternet";
        const QStringList lines = AppLog::tail(10);
        QCOMPARE(lines.size(), 3);
        const QRegularExpression shape(
            QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z warning corvane\.logtest: socket refused$)"));
        QVERIFY2(shape.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
        QVERIFY(lines.at(1).contains(QStringLiteral(" debug corvane.logtest: just chatter")));
        // Warnings and the errors the user was shown are the report's "last errors"; chatter is not.
        const QStringList problems = AppLog::recentProblems();
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems.at(0).endsWith(QStringLiteral("socket refused")));
        QVERIFY(problems.at(1).endsWith(QStringLiteral("corvane.errors: errors.noInternet")));
    }

    // A server's text quoted in a log line is cut, with its secrets masked first.
    void hugeMessagesAreCut()
    {
        const QString jwt = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiIsImV4cCI6MTd9.c2lnbmF0dXJl-_x");
        const QString huge = QStringLiteral("server answered: ") + QString(1 << 20, QLatin1Char('y'));
        QTemporaryDir dir;
        AppLog::install(dir.path());
        // The token straddles the cut: masked whole, not half left in the file.
        qCWarning(lcLogTest).noquote() << huge.left(AppLog::maxMessageLength - 20) + u' ' + jwt + u' ' + huge;
        const QStringList lines = AppLog::tail(5);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().size() < AppLog::maxMessageLength + 100);
        QVERIFY(lines.first().endsWith(QChar(0x2026)));
        QVERIFY(!lines.first().contains(jwt.left(20)));
        QVERIFY(AppLog::recentProblems().first().size() < AppLog::maxMessageLength + 100);
    }

    void secretsNeverReachTheLog_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("secret");
        const QString jwt = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiIsImV4cCI6MTd9.c2lnbmF0dXJl-_x");
        QTest::newRow("jwt") << QStringLiteral("renewed with %1").arg(jwt) << jwt;
        QTest::newRow("streaming address") << QStringLiteral("ws://127.0.0.1:8088/websocket?auth=opaque-key-123 failed")
                                           << QStringLiteral("opaque-key-123");
        QTest::newRow("form body") << QStringLiteral("body grant_type=x&client_secret=s3cr3t-value&subject_token=abc")
                                   << QStringLiteral("s3cr3t-value");
        QTest::newRow("json body") << QStringLiteral(R"({"refresh_token": "opaque-refresh-9", "a": 1})")
                                   << QStringLiteral("opaque-refresh-9");
        QTest::newRow("google access token")
            << QStringLiteral("token ya29.dev-AbC_123xyz used") << QStringLiteral("ya29.dev-AbC_123xyz");
        QTest::newRow("bearer") << QStringLiteral("Authorization: Bearer abc.def-ghi") << QStringLiteral("abc.def-ghi");
        QTest::newRow("configured secret")
            << QStringLiteral("server said: bad secret Zq9-secret-Value") << QStringLiteral("Zq9-secret-Value");
        QTest::newRow("configured secret, percent-encoded")
            << QStringLiteral("posted to /token?x=Zq9%2Fsecret%2BV") << QStringLiteral("Zq9%2Fsecret%2BV");
    }
    void secretsNeverReachTheLog()
    {
        QFETCH(QString, line);
        QFETCH(QString, secret);
        LogRedaction::addSecrets({QStringLiteral("Zq9-secret-Value"), QStringLiteral("Zq9/secret+V")});
        QTemporaryDir dir;
        AppLog::install(dir.path());
        qCDebug(lcLogTest).noquote() << line;
        qCWarning(lcLogTest).noquote() << line;
        const QByteArray file = readAll(dir.filePath(QStringLiteral("corvane.log")));
        QVERIFY2(!file.contains(secret.toUtf8()), file.constData());
        QVERIFY2(file.contains(LogRedaction::mask), file.constData());
        QVERIFY(!AppLog::recentProblems().join(u'\n').contains(secret));
    }

    void logFolderFollowsXdgStateHome_data()
    {
        QTest::addColumn<QByteArray>("stateHome"); // empty: unset
        QTest::addColumn<QString>("folder");
        QTest::newRow("set") << QByteArray("/var/tmp/state") << QStringLiteral("/var/tmp/state/corvane");
        QTest::newRow("unset") << QByteArray() << QDir::homePath() + QStringLiteral("/.local/state/corvane");
        // A relative value is invalid by the XDG rules and is ignored.
        QTest::newRow("relative") << QByteArray("state") << QDir::homePath() + QStringLiteral("/.local/state/corvane");
    }
    void logFolderFollowsXdgStateHome()
    {
        QFETCH(QByteArray, stateHome);
        QFETCH(QString, folder);
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        if (stateHome.isEmpty())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", stateHome);
        const QString actual = platform::logFolder();
        if (saved.isEmpty())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", saved);
        QCOMPARE(actual, folder);
    }

    void ordinaryTextIsLeftAlone_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("address") << QStringLiteral("request POST http://127.0.0.1:8088/devices.myDevices");
        QTest::newRow("status") << QStringLiteral("streaming: waitingToRetry, next attempt in 5 s");
        QTest::newRow("keep-alive") << QStringLiteral("TCP keep-alive could not be set; data key from the key file");
        QTest::newRow("short secret") << QStringLiteral("abc is not masked everywhere");
    }
    void ordinaryTextIsLeftAlone()
    {
        QFETCH(QString, line);
        LogRedaction::addSecrets({QStringLiteral("abc")});
        QCOMPARE(LogRedaction::redact(line), line);
    }
};

QTEST_GUILESS_MAIN(TestAppLog)
#include "test_app_log.moc"
