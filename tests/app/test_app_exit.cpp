#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// The real program, asked by the system to end (SIGTERM, as at log-out or a service stop): it
// tears down window, scopes, registry and sockets before the application object and exits with 0,
// although its main window refuses to close (the close button only hides it).
class TestAppExit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void terminationRequestEndsTheProgramCleanly()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path()); // start-at-log-on entry and stores go here
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        // A session of its own: a client already running for this user would take the start over.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("corvane.frames.info=true;corvane.startup.info=true"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(CORVANE_APP_EXE), QStringList());
        QVERIFY(app.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += app.readAll()).contains("first frame painted"), 30000);

        app.terminate(); // SIGTERM to this process only
        QVERIFY2(app.waitForFinished(20000), output.constData());
        output += app.readAll();
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY2(output.contains("shut down"), output.constData());
    }
};

QTEST_GUILESS_MAIN(TestAppExit)
#include "test_app_exit.moc"
