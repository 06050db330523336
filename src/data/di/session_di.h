#pragma once

#include <QCoroTask>

namespace corvane {

class Registry;

struct SessionDI
{
    static void setup(Registry &registry);

private:
    static QCoro::Task<bool> sessionGone();
};

} // namespace corvane
