#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::devserver {

// A failure the application server reports with its typed error body; the type is the wire
// number of the server's error kind.
class EndpointError : public std::runtime_error
{
public:
    enum Type {
        userNoPermission = 0,
        userNotFound = 1,
        userAlreadyExists = 2,
        deviceSessionNotCreated = 3,
        deviceSessionNotFound = 4,
        userSessionNotFound = 5,
        deviceNotFound = 6,
        internal = 7
    };

    EndpointError(Type type, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_type(type)
    {
    }
    Type type() const { return m_type; }

private:
    Type m_type;
};

// The caller's key is missing, forged or expired.
class Unauthorized : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane::devserver
