#pragma once

#include <QString>

#include <exception>

namespace corvane {

// A typed error body of the application server. The wire entities that are raised as errors
// implement this, so the error mapping can read them without depending on the protocol layer.
class ServerError : public std::exception
{
public:
    // The server's error kinds the mapping distinguishes; `other` is every typed error that is not
    // the server's general exception (the authorization module's, for instance).
    enum class Kind {
        userNoPermission,
        userNotFound,
        userAlreadyExists,
        deviceSessionNotCreated,
        deviceSessionNotFound,
        userSessionNotFound,
        deviceNotFound,
        internal,
        other,
    };

    virtual Kind serverErrorKind() const = 0;
    virtual QString serverMessage() const = 0;
};

} // namespace corvane
