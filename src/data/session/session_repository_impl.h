#pragma once

#include "domain/session/session_repository.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace corvane {

class KeycloakApiProvider;
class ServerPodClientProvider;
class SessionApiProvider;
class SharedPreferencesProvider;
struct KeycloakSession;
class RenewalInFlight;

// Opens, checks, renews and ends the signed-in session, and publishes the user's role. One renewal
// runs at a time: whoever needs one while another is under way (a call's session check and the
// streaming connection's, say) waits for that one, and a refresh token that has already bought
// new tokens is never offered again. A renewed pair is stored as soon as the identity provider hands
// it out (with a rotating provider the old refresh token is spent by then); when the server's
// refresh call then fails, it is made again with the stored pair at the next session check.
class SessionRepositoryImpl : public domain::SessionRepository
{
public:
    // The role stream starts at the stored role (none when nothing is stored).
    SessionRepositoryImpl(std::shared_ptr<KeycloakApiProvider> keycloak,
                          std::shared_ptr<ServerPodClientProvider> client,
                          std::shared_ptr<SessionApiProvider> sessionApi,
                          std::shared_ptr<SharedPreferencesProvider> preferences);

    QCoro::Task<> startSession(domain::DeviceInfo deviceInfo, QString googleAccessToken) override;
    QCoro::Task<bool> isSessionValid() override;
    QCoro::Task<bool> renewSession() override;
    QCoro::Task<> endSession() override;
    QCoro::Task<> removeAdminRole() override;
    domain::UserRole userRole() const override;
    ValueStream<domain::UserRole> userRoleStream() const override { return m_role; }

private:
    // Renews, or waits for the renewal under way.
    QCoro::Task<> refreshSession(KeycloakSession session);
    QCoro::Task<> renew(KeycloakSession session);
    // Tells the server about a renewed pair and takes the role it answers.
    QCoro::Task<> confirmRenewal(KeycloakSession renewed, quint64 generation);
    QCoro::Task<> updateSession(KeycloakSession session);
    QCoro::Task<> updateUserRole(domain::UserRole role);

    std::shared_ptr<KeycloakApiProvider> m_keycloak;
    std::shared_ptr<ServerPodClientProvider> m_client;
    std::shared_ptr<SessionApiProvider> m_sessionApi;
    std::shared_ptr<SharedPreferencesProvider> m_preferences;
    ValueStream<domain::UserRole> m_role;
    // Moves on at every sign-in and sign-out; a renewal that started under an older value is stale.
    quint64 m_generation = 0;
    std::shared_ptr<RenewalInFlight> m_renewal;
    QString m_spentRefreshToken;
    // The stored pair is newer than the one the server last heard of in a refresh call.
    bool m_serverRenewalDue = false;
    // Coroutines of this repository check it after every wait: the scope may have let it go.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace corvane
