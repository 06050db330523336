#include "data/session/session_repository_impl.h"

#include "core/errors/app_exception_types.h"
#include "core/errors/error_text.h"
#include "data/keycloak/keycloak_api_provider.h"
#include "data/mappers/device_info_mapper.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/server_pod/server_pod_client_provider.h"
#include "data/session/renewal_in_flight.h"
#include "data/session/session_api_provider.h"
#include "data/session/session_life_time_helper.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSession, "corvane.session")

namespace corvane {

SessionRepositoryImpl::SessionRepositoryImpl(std::shared_ptr<KeycloakApiProvider> keycloak,
                                             std::shared_ptr<ServerPodClientProvider> client,
                                             std::shared_ptr<SessionApiProvider> sessionApi,
                                             std::shared_ptr<SharedPreferencesProvider> preferences)
    : m_keycloak(std::move(keycloak))
    , m_client(std::move(client))
    , m_sessionApi(std::move(sessionApi))
    , m_preferences(std::move(preferences))
    , m_role(m_preferences->getUserRole().value_or(domain::UserRole::none))
{
}

domain::UserRole SessionRepositoryImpl::userRole() const
{
    return m_role.value().value_or(domain::UserRole::none);
}

QCoro::Task<> SessionRepositoryImpl::startSession(domain::DeviceInfo deviceInfo, QString googleAccessToken)
{
    // A renewal of the previous pair still in flight must not overwrite the new one.
    ++m_generation;
    m_serverRenewalDue = false;
    const KeycloakSession session = co_await m_keycloak->startSession(googleAccessToken);
    // Sealed before the server keeps the login: a sealing that fails (no key can be had or written)
    // leaves no server session open for no one.
    const SharedPreferencesProvider::SealedSession sealed = co_await m_preferences->sealSession(session);
    const domain::UserRole role = co_await m_sessionApi->startSession(DeviceInfoMapper::toEntity(deviceInfo), session);
    m_client->updateAuthKey(session.accessToken);
    m_preferences->storeSealedSession(sealed);
    co_await updateUserRole(role);
}

QCoro::Task<bool> SessionRepositoryImpl::isSessionValid()
{
    const auto session = co_await m_preferences->getSession();
    if (!session)
        co_return false;
    const SessionLifeTimeHelper lifetime(*session);
    const bool due = lifetime.shouldRefresh();
    if (!due && !m_serverRenewalDue)
        co_return true;
    if (due && !lifetime.canRefresh())
        co_return false;
    try {
        if (due)
            co_await refreshSession(*session);
        else
            co_await confirmRenewal(*session, m_generation);
    } catch (const UnauthorizedException &) {
        throw;
    } catch (...) {
        // The stored tokens stay (the renewed ones, if the identity provider answered); the
        // server's answer to the call decides.
        qCWarning(lcSession).noquote() << "token refresh failed:" << describeException(std::current_exception());
    }
    co_return true;
}

QCoro::Task<bool> SessionRepositoryImpl::renewSession()
{
    const auto session = co_await m_preferences->getSession();
    if (!session)
        co_return false;
    bool canRefresh = false;
    try {
        canRefresh = SessionLifeTimeHelper(*session).canRefresh();
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << "the stored tokens cannot be read:" << e.what();
    }
    if (!canRefresh)
        co_return false;
    bool refused = false;
    try {
        co_await refreshSession(*session);
    } catch (const UnauthorizedException &) {
        refused = true;
    } catch (...) {
        // Not a verdict on the session (network, server trouble): the caller may try again.
        qCWarning(lcSession).noquote() << "token refresh failed:" << describeException(std::current_exception());
    }
    co_return !refused;
}

QCoro::Task<> SessionRepositoryImpl::refreshSession(KeycloakSession session)
{
    if (std::shared_ptr<RenewalInFlight> running = m_renewal) {
        co_await running->wait();
        co_return;
    }
    // Read before the renewal under way had stored its tokens: those are already the fresh ones.
    if (!m_spentRefreshToken.isEmpty() && session.refreshToken == m_spentRefreshToken)
        co_return;
    const std::weak_ptr<int> life = m_life;
    auto renewal = std::make_shared<RenewalInFlight>();
    m_renewal = renewal;
    std::exception_ptr error;
    try {
        co_await renew(session);
    } catch (...) {
        error = std::current_exception();
    }
    if (!life.expired() && m_renewal == renewal)
        m_renewal.reset();
    renewal->finish(error);
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<> SessionRepositoryImpl::renew(KeycloakSession session)
{
    const std::weak_ptr<int> life = m_life;
    const quint64 generation = m_generation;
    const KeycloakSession renewed = co_await m_keycloak->refreshSession(session.refreshToken);
    if (life.expired())
        co_return;
    if (generation != m_generation) {
        // Signed out (or signed in anew) while the renewal ran: that decision wins.
        qCInfo(lcSession) << "a renewal finished after the session ended; its tokens are dropped";
        co_return;
    }
    // A rotating identity provider has spent the old refresh token by now: the new pair is the only
    // one left, so it is kept before the server hears of it. Should the server's call fail, the
    // next check makes it again with this pair.
    co_await updateSession(renewed);
    if (life.expired())
        co_return;
    m_spentRefreshToken = session.refreshToken;
    m_serverRenewalDue = true;
    co_await confirmRenewal(renewed, generation);
}

QCoro::Task<> SessionRepositoryImpl::confirmRenewal(KeycloakSession renewed, quint64 generation)
{
    const std::weak_ptr<int> life = m_life;
    const domain::UserRole role = co_await m_sessionApi->refreshSession(renewed);
    if (life.expired() || generation != m_generation)
        co_return;
    m_serverRenewalDue = false;
    co_await updateUserRole(role);
}

QCoro::Task<> SessionRepositoryImpl::updateSession(KeycloakSession session)
{
    m_client->updateAuthKey(session.accessToken);
    co_await m_preferences->setSession(session);
}

QCoro::Task<> SessionRepositoryImpl::updateUserRole(domain::UserRole role)
{
    m_role.add(role);
    co_await m_preferences->setUserRole(role);
}

QCoro::Task<> SessionRepositoryImpl::removeAdminRole()
{
    co_await updateUserRole(domain::UserRole::user);
}

QCoro::Task<> SessionRepositoryImpl::endSession()
{
    ++m_generation;
    m_serverRenewalDue = false;
    std::optional<KeycloakSession> session;
    try {
        session = co_await m_preferences->getSession();
    } catch (...) {
        // An unreadable session cannot be ended at the server; it is cleared by the caller.
        qCWarning(lcSession).noquote() << "stored session unreadable at sign-out:"
                                       << describeException(std::current_exception());
    }
    try {
        co_await m_keycloak->endSession();
    } catch (...) {
    }
    if (session) {
        try {
            co_await m_sessionApi->endSession();
        } catch (...) {
            qCWarning(lcSession).noquote() << "server logout failed:" << describeException(std::current_exception());
        }
    }
    m_client->updateAuthKey(std::nullopt);
}

} // namespace corvane
