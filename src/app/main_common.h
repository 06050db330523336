#pragma once

#include <QCoroTask>

namespace corvane {

// The start-up sequence; each step is awaited before the next. Answers a process exit code when
// start-up cannot go on (the caller then quits), or nothing while the app runs.
QCoro::Task<int> mainCommon();

} // namespace corvane
