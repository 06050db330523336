/*
 * Carries out sign-in, the authorization check and logout by sequencing the Google step, the
 * session, the profile fetch and the stored preferences. Sign-in clears the stored user before it
 * starts a session and writes the new user and flag last, so an attempt that fails before then has
 * stored neither. The authorization check turns a failure into false. Logout carries on past a
 * failed session end but lets later failures through.
 */
#include "data/auth/auth_repository_impl.h"

#include "core/errors/app_exception_types.h"
#include "core/errors/error_text.h"
#include "data/auth/auth_api_provider.h"
#include "data/device_info/device_info_service.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/user/user_provider.h"
#include "domain/session/session_repository.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuth, "corvane.auth")

namespace corvane {

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<SharedPreferencesProvider> preferences,
                                       std::shared_ptr<AuthApiProvider> authApi,
                                       std::shared_ptr<domain::SessionRepository> session,
                                       std::shared_ptr<UserProvider> userProvider)
    : m_preferences(std::move(preferences))
    , m_authApi(std::move(authApi))
    , m_session(std::move(session))
    , m_userProvider(std::move(userProvider))
{
}

QCoro::Task<> AuthRepositoryImpl::signIn()
{
    const domain::DeviceInfo deviceInfo = co_await DeviceInfoService::getDeviceInfo();

    const std::optional<GoogleAccount> account = co_await m_authApi->signIn();
    // This comes before the clearing below, so an attempt without an account or token leaves the
    // stored profile and flag as they were.
    if (!account || account->accessToken.isEmpty())
        throw GoogleUserEmptyException();

    // The previous user's profile and flag go before the new tokens arrive: a failure further on
    // must never leave one person's name beside another person's tokens.
    co_await m_preferences->clearSessionInfo();
    try {
        co_await m_session->startSession(deviceInfo, account->accessToken);
    } catch (const AppException &e) {
        // The user sees the text; the technical details stay out of the popup.
        throw AppException(e.toString());
    } catch (...) {
        throw AppException(describeException(std::current_exception()));
    }

    // Outside the try above, so a failed fetch reaches the caller unchanged, with the session
    // already started.
    const domain::User user = co_await m_userProvider->fetchUser();

    bool saved = true;
    try {
        co_await m_preferences->setUser(user);
        // The flag follows the user, so a failed setUser leaves it unset.
        co_await m_preferences->setAuthorized();
    } catch (...) {
        qCWarning(lcAuth).noquote() << "saving the signed-in user failed:"
                                    << describeException(std::current_exception());
        saved = false;
    }
    if (!saved)
        throw UserDataSaveException();
}

QCoro::Task<bool> AuthRepositoryImpl::isAuthorized()
{
    try {
        // Awaiting inside the try brings a throw from the session check to the handler below.
        co_return co_await evaluateAuthorized();
    } catch (...) {
        qCInfo(lcAuth).noquote() << "not authorized:" << describeException(std::current_exception());
        co_return false;
    }
}

QCoro::Task<bool> AuthRepositoryImpl::evaluateAuthorized()
{
    const bool flag = m_preferences->isAuthorized();
    bool userStored = false;
    // Unreadable preferences count as no stored user here, so the session check below still runs.
    try {
        userStored = m_preferences->isAllSetForLogin() && m_preferences->getUser().has_value();
    } catch (...) {
        userStored = false;
    }
    // The session check runs whatever the other two say: it may renew the tokens.
    const bool sessionValid = co_await m_session->isSessionValid();
    co_return flag &&userStored &&sessionValid;
}

QCoro::Task<> AuthRepositoryImpl::logOut()
{
    try {
        co_await m_session->endSession();
    } catch (...) {
        qCWarning(lcAuth).noquote() << "ending the session failed:" << describeException(std::current_exception());
    }
    // Cleared before the Google step, so a failure there finds the local user already gone.
    co_await m_preferences->clearSessionInfo();
    co_await m_authApi->logOut();
}

} // namespace corvane
