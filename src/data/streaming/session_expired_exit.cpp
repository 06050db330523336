/*
 * Takes the user out of the signed-in part in a fixed order: page change, popup, then removal of
 * the scope. The scope check at the start makes a late call harmless after a sign-out.
 */
#include "data/streaming/session_expired_exit.h"

#include "core/async/detach.h"
#include "core/errors/app_exception_types.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "core/ui_requests/popup_presenter.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSessionExit, "corvane.session.exit")

namespace corvane {

void SessionExpiredExit::run() const
{
    if (m_registry->currentScopeName() != scopeName(AppScopeType::auth))
        return;
    qCInfo(lcSessionExit) << "the session has ended; back to the sign-in page";
    // Fetched before navigation starts, so the scopes are in hand whatever the page change sets
    // off.
    auto scopes = m_registry->get<AppScopes>();
    if (m_registry->isRegistered<AuthZoneNavigator>())
        m_registry->get<AuthZoneNavigator>()->goToNonAuthZone();
    if (m_registry->isRegistered<PopupPresenter>())
        m_registry->get<PopupPresenter>()->showPopup(ErrorPopupNotification::fromException(UnauthorizedException()));
    // Comes last, since the lookups above need the registry as it was; run() does not wait for it
    // to finish.
    detach(scopes->popScope(), QStringLiteral("drop the expired session's scope"));
}

} // namespace corvane
