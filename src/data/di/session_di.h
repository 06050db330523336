#pragma once

#include <QCoroTask>

namespace corvane {

class Registry;

struct SessionDI
{
    static void setup(Registry &registry);
    // What a hook answers once the session repository is gone (the scope was dropped).
    static QCoro::Task<bool> sessionGone();
};

} // namespace corvane
