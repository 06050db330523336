#pragma once

#include "data/core/api_query_core.h"

namespace corvane {

// The identity provider's two token requests: headers and form fields in their fixed order.
struct KeycloakQuery
{
    static constexpr const char *tokenPath = "/auth/realms/orlenta-group/protocol/openid-connect/token";
    static constexpr const char *clientId = "orlenta-group-mobile";

    // Exchanges a Google access token for the realm's token pair.
    static ApiQueryCore tokens(const QString &googleAccessToken, const QString &clientSecret);
    static ApiQueryCore refresh(const QString &refreshToken, const QString &clientSecret);
};

} // namespace corvane
