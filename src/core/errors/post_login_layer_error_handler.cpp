/*
 * Starts the action that matches the exception's dynamic type, if one was supplied, then raises
 * the same error.
 */
#include "core/errors/post_login_layer_error_handler.h"

#include "core/async/detach.h"
#include "core/errors/app_exception_types.h"

namespace corvane {

PostLoginLayerErrorHandler::PostLoginLayerErrorHandler(Action logOut, Action removeAdminRole)
    : m_logOut(std::move(logOut))
    , m_removeAdminRole(std::move(removeAdminRole))
{
}

void PostLoginLayerErrorHandler::proceedError(const AppException &exception)
{
    if (dynamic_cast<const UnauthorizedException *>(&exception)) {
        if (m_logOut)
            detach(m_logOut(), QStringLiteral("log out after an unauthorized answer"));
    } else if (dynamic_cast<const UserNoPermissionsException *>(&exception)) {
        if (m_removeAdminRole)
            detach(m_removeAdminRole(), QStringLiteral("drop the administrator role"));
    }
    // A plain throw would slice the subtype to AppException, so raise() is used; it also runs when
    // neither type matched.
    exception.raise();
}

} // namespace corvane
