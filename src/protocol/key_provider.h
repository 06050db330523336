#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace corvane::protocol {

// Answers the authentication key of the endpoint client: the current access token, or nothing.
// It is asked afresh for every call and every streaming address, so a renewed token is used from
// the next call on.
class AuthenticationKeyProvider
{
public:
    virtual ~AuthenticationKeyProvider() = default;
    virtual QCoro::Task<std::optional<QString>> get() = 0;
};

// The provider of a client that has no session: calls go out without a key.
class NoAuthenticationKeyProvider : public AuthenticationKeyProvider
{
public:
    QCoro::Task<std::optional<QString>> get() override { co_return std::nullopt; }
};

} // namespace corvane::protocol
