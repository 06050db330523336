/*
 * Sends the two token requests to the identity provider. KeycloakQuery builds each request, and
 * the base class posts it with KeycloakSession::fromJson as the parser.
 */
#include "data/keycloak/keycloak_api_provider.h"

#include "data/keycloak/keycloak_query.h"

namespace corvane {

KeycloakApiProvider::KeycloakApiProvider(QString keycloakUrl, QString clientSecret,
                                         std::shared_ptr<ErrorHandler> errorHandler)
    : ApiProviderCore(std::move(keycloakUrl), std::move(errorHandler))
    , m_clientSecret(std::move(clientSecret))
{
}

QCoro::Task<KeycloakSession> KeycloakApiProvider::startSession(QString googleAccessToken)
{
    co_return co_await post<KeycloakSession>(KeycloakQuery::tokens(googleAccessToken, m_clientSecret),
                                             &KeycloakSession::fromJson);
}

// The parser demands both tokens, so an answer carrying only a new access token counts as a format
// error.
QCoro::Task<KeycloakSession> KeycloakApiProvider::refreshSession(QString refreshToken)
{
    co_return co_await post<KeycloakSession>(KeycloakQuery::refresh(refreshToken, m_clientSecret),
                                             &KeycloakSession::fromJson);
}

QCoro::Task<> KeycloakApiProvider::endSession()
{
    // This makes the function a coroutine that finishes without a request, so callers can await it
    // like the others.
    co_return;
}

} // namespace corvane
