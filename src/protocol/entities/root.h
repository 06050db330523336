#pragma once

#include "core/errors/server_error.h"
#include "protocol/modules_fwd.h"
#include "protocol/protocol_entity.h"

#include <QString>

#include <string>

// The server's root module: its general error body and the identity provider's error kinds.

namespace corvane::protocol {

enum class ServerExceptionType {
    userNoPermission,
    userNotFound,
    userAlreadyExists,
    deviceSessionNotCreated,
    deviceSessionNotFound,
    userSessionNotFound,
    deviceNotFound,
    internal,
};
template<> struct EnumTraits<ServerExceptionType>
{
    static constexpr QLatin1String className{"ServerExceptionType"};
    static constexpr int count = 8;
    using Module = RootModule;
};

enum class KeyCloakExceptionType {
    failedToFetchCertificate,
    failedToParseJwt,
    certificateReadError,
    invalidSignature,
    invalidField,
    failedToValidateToken,
    tokenIsExpired,
    unknownError,
};
template<> struct EnumTraits<KeyCloakExceptionType>
{
    static constexpr QLatin1String className{"KeyCloakExceptionType"};
    static constexpr int count = 8;
    using Module = RootModule;
};

// The server's error body of a failed call, raised as the error of that call. It may also arrive
// on the device status stream.
class ServerException : public ServerError
{
public:
    ServerException() = default;
    ServerException(QString message, ServerExceptionType errorType)
        : message(std::move(message))
        , errorType(errorType)
    {
    }

    QString message;
    ServerExceptionType errorType = ServerExceptionType::userNoPermission;

    bool operator==(const ServerException &other) const
    {
        return message == other.message && errorType == other.errorType;
    }
    using Module = RootModule;
    static constexpr QLatin1String className{"ServerException"};
    static constexpr auto fields()
    {
        return std::tuple{field("message", &ServerException::message), field("errorType", &ServerException::errorType)};
    }

    Kind serverErrorKind() const override;
    QString serverMessage() const override { return message; }
    const char *what() const noexcept override;

private:
    mutable std::string m_what;
};

} // namespace corvane::protocol
