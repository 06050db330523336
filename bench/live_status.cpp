// Start-up of a signed-in client: with a session stored against the development server (signed in
// here through the Google stand-in, as a person would), how long from process start until the
// General screen has painted the first pushed status, and the peak memory then. Prints
//   signed_in live_status_ms=T rss_kb=R
// (medians). bench/footprint.sh runs it beside the bare window and turns R into a ratio.
//
// The measured client is this program started again with --client: the program's own start-up,
// exit and event loop, plus a watch that notes the first painted status on standard error.

#include "app/main_common.h"
#include "core/async/sync_await.h"
#include "core/logging/app_log.h"
#include "data/device_info/device_info_service.h"
#include "features/general/general_content.h"
#include "platform/log_location.h"
#include "support/client_stack.h"
#include "support/dev_server_process.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace corvane;

namespace {

long statusKb(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

template<class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

const char *const kClientMode = "--client";

// Notes the first paint of the General screen's content once it shows a pushed status.
class LiveStatusWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto *content = qobject_cast<GeneralContent *>(watched);
            if (content && content->showsCard()) {
                std::fprintf(stderr, "live status painted\n");
                std::fflush(stderr);
                qApp->removeEventFilter(this);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

int runClient(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("corvane"));
    AppLog::install(platform::logFolder());
    LiveStatusWatch watch;
    application.installEventFilter(&watch);
    const int startupCode = syncAwait(mainCommon(), std::chrono::hours(24));
    const int code = startupCode != 0 ? startupCode : QApplication::exec();
    shutdownCommon();
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kClientMode) == 0)
        return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    // The store and the key file are the client's own: its names find them.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("corvane"));
    const QStringList args = app.arguments();
    const QString clientExe = QCoreApplication::applicationFilePath();
    const int runs = args.size() > 1 ? args.at(1).toInt() : 5;
    if (runs < 1) {
        std::fprintf(stderr, "usage: bench_live_status [runs]\n");
        return 2;
    }

    test::DevServerProcess server;
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "live status: the development server did not start: %s\n", qPrintable(error));
        return 1;
    }

    // A stored session in this user's store, made the way the client makes it.
    try {
        syncAwait(DeviceInfoService::init(), std::chrono::seconds(30));
        test::ClientStack stack(server, QString(), QStringLiteral("anna.kowalska@corvane.dev"),
                                std::shared_ptr<platform::DataProtection>(platform::createDataProtection()));
        syncAwait(stack.auth->signIn(), std::chrono::seconds(60));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "live status: sign-in failed: %s\n", e.what());
        return 1;
    }

    // The client reads its configuration beside its executable: a copy of it points at this server.
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("corvane"));
    if (!QFile::copy(clientExe, exe)) {
        std::fprintf(stderr, "live status: cannot copy %s\n", qPrintable(clientExe));
        return 1;
    }
    QProcess print;
    print.start(QStringLiteral(CORVANE_DEVSERVER_EXE),
                {QStringLiteral("--print-client-config"), QStringLiteral("--port"), QString::number(server.port()),
                 QStringLiteral("--data"), server.dataDir()});
    if (!print.waitForFinished(20000) || print.exitCode() != 0) {
        std::fprintf(stderr, "live status: no client configuration\n");
        return 1;
    }
    QFile config(dir.filePath(QStringLiteral("corvane-config.json")));
    if (!config.open(QIODevice::WriteOnly) || config.write(print.readAllStandardOutput()) < 0)
        return 1;
    config.close();

    std::vector<qint64> times;
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i) {
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("corvane.frames.info=true"));
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        client.start(exe, {QString::fromLatin1(kClientMode)});
        QByteArray output;
        qint64 painted = -1;
        while (clock.elapsed() < 30000 && client.state() != QProcess::NotRunning) {
            client.waitForReadyRead(50);
            output += client.readAll();
            if (output.contains("live status painted")) {
                painted = clock.elapsed();
                break;
            }
        }
        if (painted < 0) {
            std::fprintf(stderr, "live status: the client painted no live status\n%s\n", output.constData());
            client.kill();
            client.waitForFinished();
            return 1;
        }
        // Let the first layouts and registrations settle before reading the peak.
        QThread::msleep(1500);
        times.push_back(painted);
        peaks.push_back(statusKb(client.processId(), "VmHWM:"));
        std::fprintf(stderr, "run %d: live status %lld ms, peak %ld kB, now %ld kB\n", i + 1,
                     static_cast<long long>(painted), peaks.back(), statusKb(client.processId(), "VmRSS:"));
        client.terminate();
        if (!client.waitForFinished(5000)) {
            client.kill();
            client.waitForFinished();
        }
    }
    std::printf("signed_in live_status_ms=%lld rss_kb=%ld\n", static_cast<long long>(median(times)), median(peaks));
    return 0;
}
