// The development server a test starts ends with the test, also when the test dies without ending
// it (a crash, a sanitizer report, a time-out's kill): no server is left serving afterwards.

#include "support/dev_server_process.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <iostream>

#include <csignal>

using namespace corvane::test;

namespace {
const char *kChildFlag = "--dying-test-child";

// Child mode: starts a server, says its process id and dies the hard way.
int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DevServerProcess server;
    QString error;
    if (!server.start(&error)) {
        std::cout << "failed " << qPrintable(error) << std::endl;
        return 1;
    }
    std::cout << "server " << server.processId() << std::endl;
    std::raise(SIGKILL);
    return 0;
}

bool processRuns(qint64 pid)
{
    // A zombie (no one has reaped it yet) counts as ended.
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) != "Z";
}
} // namespace

class TestDevServerProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serverEndsWithATestThatDies()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)});
        QVERIFY(child.waitForFinished(90000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray out = child.readAllStandardOutput().trimmed();
        QVERIFY2(out.startsWith("server "), out.constData());
        const qint64 pid = out.mid(7).toLongLong();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 10000);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestDevServerProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dev_server_process.moc"
