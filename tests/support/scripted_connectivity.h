#pragma once

#include "core/connectivity/internet_connection_manager.h"
#include "platform/connectivity_observer.h"

#include <memory>

namespace corvane::test {

// Connectivity the test sets by hand, reported the way the platform does: to the handler of
// start(), from the test's own call.
class ScriptedConnectivity : public platform::ConnectivityObserver
{
public:
    explicit ScriptedConnectivity(platform::ConnectivityKind initial = platform::ConnectivityKind::ethernet)
        : kind(initial)
    {
    }

    platform::ConnectivityKind kind;
    ChangeHandler handler;

    platform::ConnectivityKind current() override { return kind; }
    void start(ChangeHandler onChange) override { handler = std::move(onChange); }
    void set(platform::ConnectivityKind next)
    {
        kind = next;
        if (handler)
            handler(next);
    }
};

// A connectivity manager over a scripted platform; `observer` stays owned by the manager.
struct ScriptedConnectivityManager
{
    ScriptedConnectivity *observer = nullptr;
    std::shared_ptr<InternetConnectionManager> manager;

    explicit ScriptedConnectivityManager(platform::ConnectivityKind initial = platform::ConnectivityKind::ethernet)
    {
        auto scripted = std::make_unique<ScriptedConnectivity>(initial);
        observer = scripted.get();
        manager = std::make_shared<InternetConnectionManager>(std::move(scripted));
    }
    void set(platform::ConnectivityKind next) { observer->set(next); }
};

} // namespace corvane::test
