#pragma once

#include <QString>

#include <chrono>
#include <stdexcept>

namespace corvane {

// An HTTP call that got no complete answer within its time limit. Every call to the application
// server and the identity provider has one, so a server that accepts and then stalls cannot hold a
// screen (or the sign-in) for ever.
class ResponseTimeoutError : public std::runtime_error
{
public:
    static constexpr std::chrono::milliseconds callLimit{30000};

    explicit ResponseTimeoutError(const QString &what)
        : std::runtime_error(("ResponseTimeoutError: no answer in time from " + what).toStdString())
    {
    }
};

} // namespace corvane
