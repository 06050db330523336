// One running program per user session, with real processes: a second start hands over and ends
// with 0 while the first is told to show its window; a lock left by a program killed outright does
// not keep the next start out; the lock lives only in a folder no other user can enter; a holder
// that does not answer does not make a start vanish. The program itself is checked as a second
// start too.

#include "app/desktop/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <optional>

#include <signal.h>

using namespace corvane;

namespace {
const char *kChildFlag = "--single-instance-child";

// Child mode: claims like the program does and reports on its standard output.
int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(QStringLiteral(CORVANE_PACKAGE_NAME));
    if (!instance.claim()) {
        std::cout << "handed-over" << std::endl;
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                     [] { std::cout << "activated" << std::endl; });
    std::cout << "lock " << qPrintable(instance.lockPath()) << std::endl;
    std::cout << "primary" << std::endl;
    return QCoreApplication::exec();
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    QTemporaryDir m_state;                  // the user's state folder, where the lock goes without a runtime folder
    std::optional<QString> m_runtimeFolder; // XDG_RUNTIME_DIR of the children; unset when empty

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (m_runtimeFolder)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), *m_runtimeFolder);
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_state.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    std::unique_ptr<QProcess> start(const QString &program = QCoreApplication::applicationFilePath(),
                                    const QStringList &arguments = {QString::fromLatin1(kChildFlag)})
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->start(program, arguments);
        process->waitForStarted();
        return process;
    }

    static bool waitForLine(QProcess &process, const QByteArray &line, QByteArray *seen)
    {
        return QTest::qWaitFor(
            [&] {
                *seen += process.readAllStandardOutput();
                return seen->split('\n').contains(line);
            },
            15000);
    }

    static QString lockPathIn(const QByteArray &output)
    {
        for (const QByteArray &line : output.split('\n')) {
            if (line.startsWith("lock "))
                return QString::fromLocal8Bit(line.mid(5));
        }
        return {};
    }

    // An octal file mode as Qt's permission flags.
    static QFileDevice::Permissions permissionsOf(int mode)
    {
        return QFileDevice::Permissions((((mode >> 6) & 7) << 12) | (((mode >> 3) & 7) << 4) | (mode & 7));
    }

    static int linesOf(const QByteArray &output, const QByteArray &line) { return int(output.split('\n').count(line)); }

    static bool endsWithZero(QProcess &process)
    {
        return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QVERIFY(m_state.isValid());
    }

    void init()
    {
        // The runtime folder is the user's own.
        m_runtimeFolder = m_runtime.path();
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Without a runtime folder of the user's own (unset, or one others may enter) the lock goes
    // into a folder created for it under the user's state folder, with mode 0700: never into a
    // shared folder where another user could hold it first.
    void lockLivesInAPrivateFolder_data()
    {
        QTest::addColumn<bool>("runtimeSet");
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("private runtime folder") << true << 0700 << true;
        QTest::newRow("no runtime folder") << false << 0 << false;
        QTest::newRow("runtime folder open to all") << true << 0777 << false;
        QTest::newRow("runtime folder readable by the group") << true << 0750 << false;
    }

    void lockLivesInAPrivateFolder()
    {
        QFETCH(bool, runtimeSet);
        QFETCH(int, runtimeMode);
        QFETCH(bool, inRuntime);
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), permissionsOf(runtimeMode)));
        m_runtimeFolder = runtimeSet ? std::optional(runtime.path()) : std::nullopt;
        // The fallback folder may be left looser by someone: it is tightened before use.
        const QString fallback = m_state.filePath(QStringLiteral(CORVANE_PACKAGE_NAME "/instance"));
        QDir().mkpath(fallback);
        QFile::setPermissions(fallback, permissionsOf(0777));

        auto first = start();
        QByteArray out;
        QVERIFY2(waitForLine(*first, "primary", &out), out.constData());
        const QFileInfo lock(lockPathIn(out));
        QVERIFY(lock.exists());
        QCOMPARE(lock.absolutePath(), inRuntime ? runtime.path() : fallback);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(lock.absolutePath()).permissions() & others, QFileDevice::Permissions());

        // A second start finds the same lock and hands over.
        auto second = start();
        QVERIFY(endsWithZero(*second));
        QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("handed-over"));
        first->kill();
        first->waitForFinished();
    }

    // A holder that no longer answers (stopped here) must not make a start end without a word:
    // the start says why in its log and runs.
    void unansweredHolderDoesNotSilenceAStart()
    {
        auto first = start();
        QByteArray out;
        QVERIFY(waitForLine(*first, "primary", &out));
        QVERIFY(::kill(pid_t(first->processId()), SIGSTOP) == 0);

        auto second = start();
        QByteArray secondOut;
        const bool started = waitForLine(*second, "primary", &secondOut);
        ::kill(pid_t(first->processId()), SIGCONT);
        QVERIFY2(started, secondOut.constData());
        QVERIFY(second->readAllStandardError().contains("did not answer"));
        second->kill();
        second->waitForFinished();
        first->kill();
        first->waitForFinished();
    }

    void secondStartHandsOver()
    {
        auto first = start();
        QByteArray firstOut;
        QVERIFY(waitForLine(*first, "primary", &firstOut));

        auto second = start();
        QVERIFY(endsWithZero(*second));
        QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("handed-over"));
        QVERIFY(waitForLine(*first, "activated", &firstOut));

        // The program itself: it hands over before opening anything and ends with 0.
        auto program = start(QStringLiteral(CORVANE_EXE), {});
        QVERIFY(endsWithZero(*program));
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(firstOut += first->readAllStandardOutput(), "activated"), 2, 15000);

        first->kill();
        first->waitForFinished();
    }

    void staleLockAfterACrash()
    {
        auto first = start();
        QByteArray out;
        QVERIFY(waitForLine(*first, "primary", &out));
        // SIGKILL: no chance to clean up the lock or the socket.
        first->kill();
        first->waitForFinished();
        QVERIFY(QFile::exists(QDir(m_runtime.path()).filePath(QStringLiteral(CORVANE_PACKAGE_NAME ".lock"))));

        auto next = start();
        QByteArray nextOut;
        QVERIFY2(waitForLine(*next, "primary", &nextOut), nextOut.constData());

        // And it answers later starts in its turn.
        auto later = start();
        QVERIFY(endsWithZero(*later));
        QVERIFY(waitForLine(*next, "activated", &nextOut));
        next->kill();
        next->waitForFinished();
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_single_instance.moc"
