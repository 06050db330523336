#pragma once

namespace corvane::domain {

// A verdict on a connection, a device or a person: `undefined` is not known yet, and is not insecure.
enum class SecurityStatus { secure, insecure, undefined };

} // namespace corvane::domain
