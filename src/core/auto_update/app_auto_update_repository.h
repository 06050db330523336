/*
 * Abstract interface through which callers set up and trigger self-update without knowing what
 * performs it.
 */
#pragma once

#include <QCoroTask>

namespace corvane {

class AppAutoUpdateRepository
{
public:
    virtual ~AppAutoUpdateRepository() = default;

    virtual bool isAutoUpdateSupported() const = 0;
    virtual QCoro::Task<> setUpAutoUpdate() = 0;
    virtual QCoro::Task<> checkUpdate() = 0;
};

} // namespace corvane
