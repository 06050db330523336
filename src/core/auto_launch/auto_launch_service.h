#pragma once

#include <QCoroTask>

namespace corvane {

// Start at log-on. Written at every start, so a program that moved is found at its new place; the
// program offers no way to switch it off.
class AutoLaunchService
{
public:
    // Registers the running executable under the application name. A registration that cannot be
    // written is logged and start-up goes on.
    static QCoro::Task<> setup();
};

} // namespace corvane
