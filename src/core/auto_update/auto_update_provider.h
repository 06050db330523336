#pragma once

#include <QCoroTask>
#include <QString>

namespace corvane {

// The platform's appcast updater behind two operations.
class AutoUpdateProvider
{
public:
    virtual ~AutoUpdateProvider() = default;

    // The feed base address from the configuration; empty switches self-update off.
    virtual QString feedUrl() const = 0;
    // Gives the updater its feed address and check interval. Throws std::invalid_argument
    // ("Provided Url is not valid") for a base address that cannot be parsed.
    virtual QCoro::Task<> setUpAutoUpdate() = 0;
    // Asks the updater to check now, in the foreground. Returns without waiting for the network:
    // the updater's own user interface handles the outcome.
    virtual QCoro::Task<> checkUpdate() = 0;
};

} // namespace corvane
