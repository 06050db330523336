#pragma once

#include <QString>

#include <stdexcept>

namespace corvane {

// The application server could not be reached at all: refused connection, unknown host, TLS
// failure, connect time-out or a connection lost before an answer.
class SocketError : public std::runtime_error
{
public:
    explicit SocketError(const QString &text)
        : std::runtime_error(("SocketError: " + text).toStdString())
    {
    }
};

} // namespace corvane
