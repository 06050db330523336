/*
 * Builds the two form requests for the token endpoint. Both share the path, client id, client
 * secret and content type, and differ in the grant type and the token they carry.
 */
#include "data/keycloak/keycloak_query.h"

namespace corvane {

namespace {
const QString kFormContentType = QStringLiteral("application/x-www-form-urlencoded");
}

ApiQueryCore KeycloakQuery::tokens(const QString &googleAccessToken, const QString &clientSecret)
{
    ApiQueryCore query;
    query.path = QString::fromLatin1(tokenPath);
    query.headers = {
        {QStringLiteral("subject_token"), googleAccessToken},
        {QStringLiteral("content-type"), kFormContentType},
    };
    // In a token exchange the subject token is the credential being traded in. The issuer tells
    // Keycloak which identity provider it came from, and the type says that it is an access token.
    query.body = {
        {QStringLiteral("client_id"), QString::fromLatin1(clientId)},
        {QStringLiteral("client_secret"), clientSecret},
        {QStringLiteral("grant_type"), QStringLiteral("urn:ietf:params:oauth:grant-type:token-exchange")},
        {QStringLiteral("subject_issuer"), QStringLiteral("google")},
        {QStringLiteral("subject_token_type"), QStringLiteral("urn:ietf:params:oauth:token-type:access_token")},
        {QStringLiteral("subject_token"), googleAccessToken},
    };
    return query;
}

// This grant needs no Google token, so a session can be renewed without going through Google
// sign-in again.
ApiQueryCore KeycloakQuery::refresh(const QString &refreshToken, const QString &clientSecret)
{
    ApiQueryCore query;
    query.path = QString::fromLatin1(tokenPath);
    query.headers = {{QStringLiteral("content-type"), kFormContentType}};
    query.body = {
        {QStringLiteral("client_id"), QString::fromLatin1(clientId)},
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("refresh_token"), refreshToken},
        {QStringLiteral("client_secret"), clientSecret},
    };
    return query;
}

} // namespace corvane
