// One running program per user session, with real processes: a second start hands over and ends
// with 0 while the first is told to show its window; a lock left by a program killed outright does
// not keep the next start out. The program itself is checked as a second start too.

#include "app/desktop/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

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
    std::cout << "primary" << std::endl;
    return QCoreApplication::exec();
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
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
        // The runtime folder is the user's own.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
