#pragma once

#include "data/core/api_provider_core.h"
#include "data/keycloak/keycloak_session.h"

namespace corvane {

// The identity provider: token exchange and refresh. The client secret comes from the
// configuration and is never logged.
class KeycloakApiProvider : public ApiProviderCore
{
public:
    KeycloakApiProvider(QString keycloakUrl, QString clientSecret, std::shared_ptr<ErrorHandler> errorHandler);

    virtual QCoro::Task<KeycloakSession> startSession(QString googleAccessToken);
    virtual QCoro::Task<KeycloakSession> refreshSession(QString refreshToken);
    // Nothing to tell the identity provider: the tokens are simply forgotten by the session store.
    virtual QCoro::Task<> endSession();

private:
    QString m_clientSecret;
};

} // namespace corvane
