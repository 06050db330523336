/*
 * Defines what a client sends to open or renew a session, the role that comes back, and the
 * exception for this module's errors. Both inputs carry an access and a refresh string, and
 * LoginInput adds the description of the device. The structs and the exception list their members
 * again in fields(), which pairs each name with a member pointer for generic code.
 */
#pragma once

#include "core/errors/server_error.h"
#include "protocol/entities/devices.h"

#include <string>

// The authorization module: opening and renewing a session, and its error body.

namespace corvane::protocol {

struct LoginInput
{
    QString access;
    QString refresh;
    DeviceInfo deviceInfo;

    bool operator==(const LoginInput &) const = default;
    using Module = AuthorizationModule;
    static constexpr QLatin1String className{"LoginInput"};
    static constexpr auto fields()
    {
        return std::tuple{field("access", &LoginInput::access), field("refresh", &LoginInput::refresh),
                          field("deviceInfo", &LoginInput::deviceInfo)};
    }
};

struct RefreshTokenInput
{
    QString access;
    QString refresh;

    bool operator==(const RefreshTokenInput &) const = default;
    using Module = AuthorizationModule;
    static constexpr QLatin1String className{"RefreshTokenInput"};
    static constexpr auto fields()
    {
        return std::tuple{field("access", &RefreshTokenInput::access), field("refresh", &RefreshTokenInput::refresh)};
    }
};

enum class AuthExceptionType { tokenNotValid };
template<> struct EnumTraits<AuthExceptionType>
{
    static constexpr QLatin1String className{"AuthExceptionType"};
    // Follows the enumerators, which are numbered from 0: one value gives a count of 1, and a
    // second would need 2.
    static constexpr int count = 1;
    using Module = AuthorizationModule;
};

// The wire role; the application's own role is mapped from it.
enum class UserRole { employee, admin };
template<> struct EnumTraits<UserRole>
{
    static constexpr QLatin1String className{"UserRole"};
    static constexpr int count = 2;
    using Module = AuthorizationModule;
};

// An error body of the authorization module, raised as the error of the call that got it.
class AuthException : public ServerError
{
public:
    AuthException() = default;
    // In the initializers the name in parentheses is the parameter, so the passed string is moved
    // into the member.
    AuthException(QString message, AuthExceptionType errorType)
        : message(std::move(message))
        , errorType(errorType)
    {
    }

    QString message;
    AuthExceptionType errorType = AuthExceptionType::tokenNotValid;

    // Looks at the two body members only; a defaulted comparison would also take in the
    // ServerError base and m_what.
    bool operator==(const AuthException &other) const
    {
        return message == other.message && errorType == other.errorType;
    }
    using Module = AuthorizationModule;
    static constexpr QLatin1String className{"AuthException"};
    static constexpr auto fields()
    {
        return std::tuple{field("message", &AuthException::message), field("errorType", &AuthException::errorType)};
    }

    Kind serverErrorKind() const override { return Kind::other; }
    QString serverMessage() const override { return message; }
    const char *what() const noexcept override;

private:
    // Mutable, so that the const what() may write to it. It is not part of fields().
    mutable std::string m_what;
};

} // namespace corvane::protocol
