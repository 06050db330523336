/*
 * Out-of-line parts of the exceptions that carry a server error body: the mapping from the wire
 * enum to the kind of the ServerError base, and the text for `what()`. Each `what()` keeps its
 * text in a member of the exception, so the pointer it returns is good only until the next
 * `what()` call on that object or its destruction.
 */
#include "protocol/entities/authorization.h"
#include "protocol/entities/root.h"

namespace corvane::protocol {

ServerError::Kind ServerException::serverErrorKind() const
{
    switch (errorType) {
    case ServerExceptionType::userNoPermission:
        return Kind::userNoPermission;
    case ServerExceptionType::userNotFound:
        return Kind::userNotFound;
    case ServerExceptionType::userAlreadyExists:
        return Kind::userAlreadyExists;
    case ServerExceptionType::deviceSessionNotCreated:
        return Kind::deviceSessionNotCreated;
    case ServerExceptionType::deviceSessionNotFound:
        return Kind::deviceSessionNotFound;
    case ServerExceptionType::userSessionNotFound:
        return Kind::userSessionNotFound;
    case ServerExceptionType::deviceNotFound:
        return Kind::deviceNotFound;
    case ServerExceptionType::internal:
        return Kind::internal;
    }
    // Reached only when errorType holds a number that matches no enumerator. Having no default
    // label lets the compiler warn about an enumerator left unmapped.
    return Kind::other;
}

const char *ServerException::what() const noexcept
{
    // Fields are public and may change after construction, so the text is built on demand.
    m_what = QStringLiteral("ServerException(message: %1, errorType: %2)")
                 .arg(message)
                 .arg(static_cast<int>(errorType))
                 .toStdString();
    return m_what.c_str();
}

const char *AuthException::what() const noexcept
{
    m_what = QStringLiteral("AuthException(message: %1, errorType: %2)")
                 .arg(message)
                 .arg(static_cast<int>(errorType))
                 .toStdString();
    return m_what.c_str();
}

} // namespace corvane::protocol
