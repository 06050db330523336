/*
 * Runs the server as a command-line program: options are parsed, a data folder is chosen, and then
 * either the client configuration is printed or the stack listens until a signal ends the event
 * loop. Exit code 2 reports bad usage, 1 a failure to start or run.
 */
#include "dev_options.h"
#include "dev_settings.h"
#include "dev_stack.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

using namespace corvane::devserver;

namespace {

// This is the type a signal handler may portably write, and volatile makes the timer's check read
// it afresh.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Gui only draws the profile pictures; the server never shows anything, whatever display the
    // environment names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen during construction, so the variable above must already be
    // set. The arguments read below also need this object.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-devserver"));

    DevOptions options;
    try {
        options = DevOptions::parse(QCoreApplication::arguments());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    // Declared outside the try block so that it outlives the stack: the stack is destroyed first,
    // and only then is the folder beneath it removed.
    std::unique_ptr<QTemporaryDir> temporary;
    QString dataDir = options.dataDir;
    if (dataDir.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        if (!temporary->isValid()) {
            std::fprintf(stderr, "cannot create a temporary data folder\n");
            return 1;
        }
        dataDir = temporary->path();
    }

    try {
        if (options.printClientConfig) {
            // The configuration is built from the requested port, and 0 names no port a client
            // could connect to.
            if (options.port == 0) {
                std::fprintf(stderr, "--print-client-config needs the server's --port\n");
                return 2;
            }
            const DevSettings settings = DevSettings::loadOrCreate(dataDir, options);
            const QByteArray json = DevStack::clientConfig(options.port, settings);
            std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
            return 0;
        }

        DevStack stack(options, dataDir);
        const quint16 port = stack.listen(options.port);
        if (port == 0) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(options.port));
            return 1;
        }
        // Prints the port that listen returned, which is the one to connect to even if another was
        // requested.
        std::printf("listening on http://127.0.0.1:%u\n", unsigned(port));
        // Output to a pipe is buffered in blocks, so without the flush a program waiting for this
        // line might not see it while the server runs.
        std::fflush(stdout);

        // Stop cleanly on SIGINT/SIGTERM, so open sessions are closed and a temporary data folder
        // is removed. Only a flag is touched inside the handler.
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        QTimer stopWatch;
        QObject::connect(&stopWatch, &QTimer::timeout, &app, [] {
            if (stopRequested)
                QCoreApplication::quit();
        });
        // The flag is polled every 200 ms, so a stop begins within about that time and quit runs
        // in ordinary event loop code.
        stopWatch.start(200);
        return app.exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "corvane-devserver: %s\n", e.what());
        return 1;
    }
}
