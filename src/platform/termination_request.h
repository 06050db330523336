#pragma once

namespace corvane::platform {

// Ends the event loop when the operating system asks the program to end, so that the normal
// teardown (window, signed-in scope, registry, sockets) runs before the application object goes
// instead of the process dying mid-flight. Linux: SIGTERM, SIGINT and SIGHUP. Windows: a log-off
// reaches the application through Qt's own session handling; nothing is installed.
// Call once, after the application object exists.
void quitOnTerminationRequest();

} // namespace corvane::platform
