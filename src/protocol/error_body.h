#pragma once

#include <QString>

#include <exception>

namespace corvane::protocol {

// The error a non-200 answer of an endpoint call stands for: the server's ServerException or the
// authorization module's AuthException (by its prefixed class name) when the body is their
// envelope; otherwise ServerCallException with the whole body and the status.
std::exception_ptr errorFromCallBody(const QString &body, int status);

} // namespace corvane::protocol
