/*
 * Answers token requests in two stages: the request's form and the client's credentials are
 * checked first, then the grant type selects a Google token exchange or a refresh. Both grants end
 * in tokensFor, which gives them the same answer shape. The order of checks matters because both
 * grants can change state: the exchange uses up a Google token, and a refresh may mark its token
 * as spent. Failures return an OAuth error at once.
 */
#include "identity_provider.h"

#include "dev_request.h"
#include "form_body.h"
#include "google_stand_in.h"
#include "oauth_error.h"
#include "server_context.h"

#include <QCryptographicHash>

namespace corvane::devserver {

namespace {

// Compares secrets without leaking where they differ.
bool sameSecret(const QString &a, const QString &b)
{
    // Hashing first gives two digests of 32 bytes whatever the lengths of the inputs, so the loop
    // below can index both with one counter and its length says nothing about the secret.
    const QByteArray ha = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    // Differences are gathered with OR instead of returning at the first one, so the loop does the
    // same work for a match and a mismatch. A single differing bit leaves diff non-zero.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < ha.size(); ++i)
        diff |= uchar(ha[i] ^ hb[i]);
    return diff == 0;
}

} // namespace

IdentityProvider::IdentityProvider(ServerContext &context, GoogleStandIn &google, QString clientSecret,
                                   bool refuseReusedRefreshTokens)
    : m_context(context)
    , m_google(google)
    , m_clientSecret(std::move(clientSecret))
    , m_refuseReused(refuseReusedRefreshTokens)
{
}

HttpReply IdentityProvider::tokensFor(qint64 userId, const QString &email, const QString &sessionId) const
{
    // An exchange passes no session id, so the empty default arrives here, while a refresh passes
    // the id from its claims and so stays tied to the same session.
    const TokenPair pair = m_context.tokens.issue(userId, email, sessionId);
    HttpReply reply = HttpReply::json(QJsonObject{{"access_token", QString::fromLatin1(pair.access)},
                                                  {"expires_in", pair.accessLifetime},
                                                  {"refresh_expires_in", pair.refreshLifetime},
                                                  {"refresh_token", QString::fromLatin1(pair.refresh)},
                                                  {"token_type", "Bearer"},
                                                  {"not-before-policy", 0},
                                                  {"scope", "openid email profile"}});
    // The body carries live tokens, so caches along the way are told not to keep it.
    reply.addHeader("Cache-Control", "no-store");
    return reply;
}

HttpReply IdentityProvider::token(const DevRequest &request)
{
    if (request.method != "POST")
        return oauthError(405, QStringLiteral("invalid_request"), QStringLiteral("HTTP method not allowed"));
    // A prefix test on the lower-cased type also accepts a parameter after it, such as ";
    // charset=utf-8", and media types are case-insensitive.
    if (!request.contentType.toLower().startsWith("application/x-www-form-urlencoded"))
        return oauthError(400, QStringLiteral("invalid_request"),
                          QStringLiteral("The body must be application/x-www-form-urlencoded"));
    const auto form = FormBody::parse(request.body);
    if (!form)
        return oauthError(400, QStringLiteral("invalid_request"), QStringLiteral("A field is given twice"));
    // The client is checked before any grant is looked at, so a request with the wrong id or
    // secret cannot use up a Google token or spend a refresh token.
    if (form->value(QStringLiteral("client_id")) != QLatin1String(clientId))
        return oauthError(401, QStringLiteral("invalid_client"),
                          QStringLiteral("Invalid client or client credentials"));
    if (!sameSecret(form->value(QStringLiteral("client_secret")), m_clientSecret))
        return oauthError(401, QStringLiteral("unauthorized_client"), QStringLiteral("Invalid client secret"));

    const QString grant = form->value(QStringLiteral("grant_type"));
    if (grant == QLatin1String("urn:ietf:params:oauth:grant-type:token-exchange")) {
        if (form->value(QStringLiteral("subject_issuer")) != QLatin1String("google"))
            return oauthError(400, QStringLiteral("invalid_request"), QStringLiteral("subject_issuer must be google"));
        if (form->value(QStringLiteral("subject_token_type")) !=
            QLatin1String("urn:ietf:params:oauth:token-type:access_token"))
            return oauthError(400, QStringLiteral("invalid_request"), QStringLiteral("Unsupported subject_token_type"));
        // This call uses the token up, so the checks on issuer and token type come before it. If
        // the user lookup below then fails, the Google token is gone all the same and a retry
        // needs a new one.
        const auto email = m_google.consumeAccessToken(form->value(QStringLiteral("subject_token")));
        if (!email)
            return oauthError(400, QStringLiteral("invalid_token"), QStringLiteral("Invalid subject_token"));
        const auto user = m_context.users.byEmail(*email);
        if (!user)
            return oauthError(400, QStringLiteral("invalid_grant"), QStringLiteral("The account is not a user here"));
        return tokensFor(user->id, user->email);
    }
    if (grant == QLatin1String("refresh_token")) {
        const QByteArray refreshToken = form->value(QStringLiteral("refresh_token")).toUtf8();
        const auto claims = m_context.tokens.verifyRefresh(refreshToken);
        if (!claims)
            return oauthError(400, QStringLiteral("invalid_grant"), QStringLiteral("Invalid refresh token"));
        // A valid signature only shows that the token was issued; the user may have been removed
        // since, so the store is asked again.
        if (!m_context.users.byId(claims->userId))
            return oauthError(400, QStringLiteral("invalid_grant"), QStringLiteral("The user no longer exists"));
        // Reuse is tested only after the token has been verified and its user found, so a refused
        // request adds nothing to the set. With the option off, the same refresh token can be
        // redeemed repeatedly while it verifies.
        if (m_refuseReused) {
            // A digest is enough to recognise a token again and keeps usable tokens out of memory
            // held for the life of this object.
            const QByteArray digest = QCryptographicHash::hash(refreshToken, QCryptographicHash::Sha256);
            if (m_spent.contains(digest))
                return oauthError(400, QStringLiteral("invalid_grant"),
                                  QStringLiteral("Maximum allowed refresh token reuse exceeded"));
            m_spent.insert(digest);
        }
        return tokensFor(claims->userId, claims->email, claims->sessionId);
    }
    return oauthError(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("Unsupported grant_type"));
}

} // namespace corvane::devserver
