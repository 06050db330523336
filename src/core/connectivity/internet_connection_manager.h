#pragma once

#include "core/connectivity/connectivity_kind.h"
#include "core/streams/value_stream.h"

#include <memory>

namespace corvane {

// The process-wide view of connectivity: a latest-value stream that starts at none, takes the
// platform's current answer, and from then on every change the platform reports.
class InternetConnectionManager
{
public:
    // Watches through the given observer (tests pass a scripted one).
    explicit InternetConnectionManager(std::unique_ptr<platform::ConnectivityObserver> observer);
    // Watches through the operating system's observer.
    static std::shared_ptr<InternetConnectionManager> create();
    ~InternetConnectionManager();

    bool hasInternet() const;
    ConnectivityKind currentKind() const;
    // A new listener first receives the current kind.
    ValueStream<ConnectivityKind> onConnectivityChanged() const { return m_stream; }

private:
    std::unique_ptr<platform::ConnectivityObserver> m_observer;
    ValueStream<ConnectivityKind> m_stream{ConnectivityKind::none};
};

} // namespace corvane
