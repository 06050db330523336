#pragma once

#include <QCoroTask>

namespace corvane {

// The start-up sequence; each step is awaited before the next. Answers a process exit code when
// start-up cannot go on (the caller then quits), or nothing while the app runs.
QCoro::Task<int> mainCommon();

// Tears down what start-up built, once the event loop has ended and before the application object
// goes: the window (root view and popup layer), the signed-in scope (its streaming connection
// closes), then every registration (router, endpoint client and its sockets).
void shutdownCommon();

} // namespace corvane
