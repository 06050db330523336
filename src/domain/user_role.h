#pragma once

namespace corvane::domain {

// The application's role of the signed-in user.
enum class UserRole { none, user, admin };

} // namespace corvane::domain
