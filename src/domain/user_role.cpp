/*
 * Turns roles into their stored names and back; the way back compares against the names of the way
 * there, so each name is spelled in one place.
 */
#include "domain/user_role.h"

namespace corvane::domain {

QString userRoleName(UserRole role)
{
    switch (role) {
    case UserRole::none:
        return QStringLiteral("none");
    case UserRole::user:
        return QStringLiteral("user");
    case UserRole::admin:
        return QStringLiteral("admin");
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return QStringLiteral("none");
}

UserRole userRoleFromName(const QString &name)
{
    // The comparison is exact and case-sensitive, so "Admin" matches nothing and gives none.
    for (UserRole role : {UserRole::none, UserRole::user, UserRole::admin}) {
        if (userRoleName(role) == name)
            return role;
    }
    return UserRole::none;
}

} // namespace corvane::domain
