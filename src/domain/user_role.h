#pragma once

#include <QString>

namespace corvane::domain {

// The application's role of the signed-in user, in this order.
enum class UserRole { none, user, admin };

// The stored name: "none", "user", "admin".
QString userRoleName(UserRole role);
// The first role whose name equals the text; none when no role does.
UserRole userRoleFromName(const QString &name);

} // namespace corvane::domain
