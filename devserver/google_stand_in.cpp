/*
 * Plays the server side of an OAuth sign-in with PKCE for the accounts in UserStore. authorize
 * checks the request, shows the chooser until an account is named, then redirects back with a
 * code. token swaps that code for an access token and a signed ID token, and consumeAccessToken
 * trades the access token for the account's email. Codes and tokens wait in m_codes and m_tokens,
 * and dropExpired clears old ones before they are looked up.
 */
#include "google_stand_in.h"

#include "dev_request.h"
#include "form_body.h"
#include "jwt_codec.h"
#include "oauth_error.h"
#include "user_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace corvane::devserver {

namespace {

// The length counts random bytes, not characters: 24 bytes give 32 characters and 32 bytes give
// 43. The base64url alphabet lets the text stand in a URL without escaping.
QString randomText(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Seconds, not milliseconds, so codeLifetime and tokenLifetime are added as seconds.
qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// For problems found before the redirect address is accepted, when the browser can't be sent back.
// Both texts are escaped because they go into HTML.
HttpReply errorPage(const QString &error, const QString &description)
{
    return HttpReply::html(QStringLiteral("<!doctype html><html><head><title>Sign-in error</title></head><body>"
                                          "<h1>Error 400: %1</h1><p>%2</p></body></html>")
                               .arg(error.toHtmlEscaped(), description.toHtmlEscaped()),
                           400);
}

} // namespace

GoogleStandIn::GoogleStandIn(const UserStore &users, const JwtCodec &codec, QString clientId)
    : m_users(users)
    , m_codec(codec)
    , m_clientId(std::move(clientId))
{
}

// Accepts any port and path, since a desktop client may listen wherever a port is free.
// QUrl::host() gives an IPv6 address without its brackets, hence the bare "::1".
bool GoogleStandIn::isLoopbackRedirect(const QString &uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    const QString host = url.host();
    return url.isValid() && url.scheme() == QLatin1String("http") && !url.hasFragment() && url.userInfo().isEmpty() &&
           (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1"));
}

// An entry is dropped in the very second it expires: issued at 1000 with a lifetime of 60, it is
// gone at 1060. erase() returns the next iterator, so the loops must not advance again after it.
void GoogleStandIn::dropExpired()
{
    const qint64 t = now();
    for (auto it = m_codes.begin(); it != m_codes.end();)
        it = it->expiresAt <= t ? m_codes.erase(it) : std::next(it);
    for (auto it = m_tokens.begin(); it != m_tokens.end();)
        it = it->expiresAt <= t ? m_tokens.erase(it) : std::next(it);
}

HttpReply GoogleStandIn::authorize(const DevRequest &request)
{
    if (request.method != "GET")
        return errorPage(QStringLiteral("invalid_request"), QStringLiteral("The authorization page takes GET"));
    const QUrlQuery &q = request.query;
    auto param = [&](const char *key) { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    if (param("client_id") != m_clientId)
        return errorPage(QStringLiteral("invalid_client"), QStringLiteral("The OAuth client was not found."));
    const QString redirectUri = param("redirect_uri");
    if (!isLoopbackRedirect(redirectUri))
        return errorPage(QStringLiteral("redirect_uri_mismatch"),
                         QStringLiteral("Desktop clients must redirect to a loopback address over http."));

    // From here on the redirect target is trusted, so problems go back to the client there.
    const QString state = param("state");
    // Sends the error to the client's redirect address and keeps the query items already there.
    // state is added only if present, because the response_type check below can refuse before
    // state has been checked.
    auto refuse = [&](const QString &error, const QString &description) {
        QUrl target(redirectUri);
        QUrlQuery answer(target.query());
        answer.addQueryItem(QStringLiteral("error"), error);
        answer.addQueryItem(QStringLiteral("error_description"), description);
        if (!state.isEmpty())
            answer.addQueryItem(QStringLiteral("state"), state);
        target.setQuery(answer);
        HttpReply reply = HttpReply::redirect(target.toEncoded());
        reply.note.insert("oauthError", error);
        return reply;
    };
    if (param("response_type") != QLatin1String("code"))
        return refuse(QStringLiteral("unsupported_response_type"), QStringLiteral("response_type must be code"));
    if (state.isEmpty())
        return refuse(QStringLiteral("invalid_request"), QStringLiteral("state is required"));
    // 43 characters is the length of a SHA-256 hash in base64url without padding, the form token()
    // computes for comparison.
    static const QRegularExpression challengeShape(QStringLiteral("^[A-Za-z0-9._~-]{43,128}$"));
    if (param("code_challenge_method") != QLatin1String("S256") ||
        !challengeShape.match(param("code_challenge")).hasMatch())
        return refuse(QStringLiteral("invalid_request"), QStringLiteral("a PKCE S256 code_challenge is required"));

    // The first visit usually names no account and gets the chooser, whose links lead back here
    // with the same query plus the account. All the checks above then run again.
    const QString account = param("account");
    if (account.isEmpty())
        return chooser(q);
    if (!m_users.byEmail(account))
        return refuse(QStringLiteral("access_denied"), QStringLiteral("unknown account"));

    dropExpired();
    const QString code = QStringLiteral("4/dev-") + randomText(24);
    // The code remembers the account, redirect address and challenge, because token() has to check
    // the exchange against this very request.
    m_codes.insert(code, Code{account, redirectUri, param("code_challenge"), now() + codeLifetime});
    QUrl target(redirectUri);
    QUrlQuery answer(target.query());
    answer.addQueryItem(QStringLiteral("code"), code);
    answer.addQueryItem(QStringLiteral("state"), state);
    answer.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    target.setQuery(answer);
    return HttpReply::redirect(target.toEncoded());
}

// Copies the whole query into each link, so that state, challenge and redirect address survive the
// extra click.
HttpReply GoogleStandIn::chooser(const QUrlQuery &query) const
{
    QString items;
    for (const UserRow &user : m_users.accounts()) {
        QUrlQuery pick(query);
        pick.addQueryItem(QStringLiteral("account"), user.email);
        QUrl link(QStringLiteral("/o/oauth2/v2/auth"));
        link.setQuery(pick);
        // The five values go into one arg() call, which fills the places in a single pass: a "%1"
        // inside a name stays as text. The link is escaped too, since its "&" signs stand inside
        // an HTML attribute.
        items += QStringLiteral("<li><a href=\"%1\">%2 %3 &lt;%4&gt;</a>%5</li>\n")
                     .arg(QString::fromLatin1(link.toEncoded()).toHtmlEscaped(), user.firstNameEn.toHtmlEscaped(),
                          user.lastNameEn.toHtmlEscaped(), user.email.toHtmlEscaped(),
                          user.isAdmin ? QStringLiteral(" (administrator)") : QString());
    }
    if (items.isEmpty())
        items = QStringLiteral("<li>No accounts are seeded.</li>");
    return HttpReply::html(QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Choose an account"
                                          "</title></head><body><h1>Choose an account</h1><ul>\n%1</ul></body></html>")
                               .arg(items));
}

// Checks the form and client before touching the code, so a request refused for those reasons
// doesn't use the code up.
HttpReply GoogleStandIn::token(const DevRequest &request)
{
    if (request.method != "POST")
        return oauthError(405, QStringLiteral("invalid_request"), QStringLiteral("The token endpoint takes POST"));
    const auto form = FormBody::parse(request.body);
    if (!form)
        return oauthError(400, QStringLiteral("invalid_request"), QStringLiteral("A field is given twice"));
    if (form->value(QStringLiteral("client_id")) != m_clientId)
        return oauthError(401, QStringLiteral("invalid_client"), QStringLiteral("The OAuth client was not found."));
    if (form->value(QStringLiteral("grant_type")) != QLatin1String("authorization_code"))
        return oauthError(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("Only authorization_code"));

    // Must come before the lookup, so that an expired code is treated like an unknown one.
    dropExpired();
    // A code is used up by its first exchange, successful or not.
    const auto code = m_codes.take(form->value(QStringLiteral("code")));
    // take() returns a default-built entry for an unknown code, and its empty email is the sign of
    // that. Codes are stored only for an account that is not empty.
    if (code.email.isEmpty())
        return oauthError(400, QStringLiteral("invalid_grant"), QStringLiteral("Malformed auth code."));
    if (form->value(QStringLiteral("redirect_uri")) != code.redirectUri)
        return oauthError(400, QStringLiteral("invalid_grant"), QStringLiteral("redirect_uri does not match"));
    const QByteArray verifier = form->value(QStringLiteral("code_verifier")).toLatin1();
    // Repeats the client's S256 step: hash the verifier, then encode it as base64url without
    // padding. The encoding has to match exactly, as the two are compared as text. A verifier of
    // 42 characters is refused even if its hash fits.
    const QString computed =
        QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    if (verifier.size() < 43 || computed != code.challenge)
        return oauthError(400, QStringLiteral("invalid_grant"), QStringLiteral("Invalid code verifier."));

    const QString accessToken = issueAccessToken(code.email);
    // The account is looked up again, and if it is gone by now, the email stands in for both the
    // id and the name.
    const auto user = m_users.byEmail(code.email);
    const qint64 t = now();
    const QByteArray idToken =
        m_codec.sign(QJsonObject{{"iss", "https://accounts.google.com"},
                                 {"aud", m_clientId},
                                 {"sub", user ? QString::number(user->id) : code.email},
                                 {"email", code.email},
                                 {"email_verified", true},
                                 {"name", user ? user->firstNameEn + ' ' + user->lastNameEn : code.email},
                                 {"iat", t},
                                 {"exp", t + tokenLifetime}});
    HttpReply reply = HttpReply::json(QJsonObject{{"access_token", accessToken},
                                                  {"expires_in", tokenLifetime},
                                                  {"scope", "openid email profile"},
                                                  {"token_type", "Bearer"},
                                                  {"id_token", QString::fromLatin1(idToken)}});
    // Keeps HTTP caches from storing a reply that carries tokens.
    reply.addHeader("Cache-Control", "no-store");
    return reply;
}

QString GoogleStandIn::issueAccessToken(const QString &email)
{
    const QString token = QStringLiteral("ya29.dev-") + randomText(32);
    m_tokens.insert(token, Token{email, now() + tokenLifetime});
    return token;
}

// Removes the token as it reads it, so a second call with the same one gives nullopt, just as for
// an unknown or expired token.
std::optional<QString> GoogleStandIn::consumeAccessToken(const QString &token)
{
    dropExpired();
    const Token t = m_tokens.take(token);
    if (t.email.isEmpty())
        return std::nullopt;
    return t.email;
}

} // namespace corvane::devserver
