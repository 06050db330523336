/*
 * Gives read access to the signed-in user, once as a value or continuously as a stream.
 */
#pragma once

#include "core/streams/value_stream.h"
#include "domain/user/user.h"

namespace corvane::domain {

class UserRepository
{
public:
    virtual ~UserRepository() = default;

    virtual User user() const = 0;
    virtual ValueStream<User> userStream() const = 0;
};

} // namespace corvane::domain
