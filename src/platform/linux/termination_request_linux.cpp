#include "platform/termination_request.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTermination, "corvane.platform.termination")

namespace corvane::platform {

namespace {
// The handler may only do async-signal-safe work: it writes the signal number into a socket whose
// other end the event loop reads.
int s_pipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
}
} // namespace

void quitOnTerminationRequest()
{
    if (s_pipe[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, s_pipe) != 0) {
        qCWarning(lcTermination) << "no termination signal handling: socketpair failed";
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        while (::read(s_pipe[1], &byte, 1) > 0) {
        }
        qCInfo(lcTermination) << "asked to end (signal" << int(byte) << "); shutting down";
        // exit(), not quit(): quit() first asks every window to close, and the main window only
        // hides when asked.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace corvane::platform
