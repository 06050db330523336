// The Google sign-in stand-in and the identity provider: the browser step with PKCE and state,
// the code exchange, the token exchange and the refresh grant.
#include "support/dev_server_process.h"

#include <QCryptographicHash>
#include <QTest>
#include <QUrlQuery>

using namespace corvane::test;

namespace {

// PKCE asks for a verifier of 43 to 128 characters from letters, digits and "-._~". The authorize
// request carries only its hash; the verifier itself is first sent in the code exchange.
const QString verifier = QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk-verifier-0123456789");
const QString tokenPath = QStringLiteral("/auth/realms/orlenta-group/protocol/openid-connect/token");

// The S256 challenge of PKCE: the SHA-256 of the verifier in URL-safe Base64 without padding. The
// 32 hash bytes give 43 characters; the trailing "=" must go, or the text would differ from what
// the server computes.
QString challengeOf(const QString &v)
{
    return QString::fromLatin1(QCryptographicHash::hash(v.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A complete, valid request without an account. Every call returns a new copy, so a test can spoil
// one item and know that the refusal comes from that item alone.
QUrlQuery authorizeQuery()
{
    QUrlQuery q;
    q.addQueryItem("client_id", DevServerProcess::googleClientId);
    q.addQueryItem("redirect_uri", "http://127.0.0.1:40001/");
    q.addQueryItem("response_type", "code");
    q.addQueryItem("scope", "openid email profile");
    q.addQueryItem("state", "s-1");
    q.addQueryItem("code_challenge", challengeOf(verifier));
    q.addQueryItem("code_challenge_method", "S256");
    return q;
}

// Reads the claims from the middle part of a JWT without checking its signature. The result serves
// to compare values, not to prove who issued the token.
QJsonObject claimsOf(const QString &jwt)
{
    const QStringList parts = jwt.split('.');
    // A JWT is header, payload and signature joined by dots. Any other text gives an empty object,
    // whose claims then read as empty strings or 0 and fail the comparisons with expected values.
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding)).object();
}

} // namespace

// The tests follow a sign-in through its stages: authorize() yields a code, exchangeCode() turns
// it into Google tokens, and the provider turns a Google token into its own pair, which can be
// refreshed. They share one server, started with lifetimes of 120 and 600 seconds. Qt Test runs
// the slots in the order of declaration, and this matters:
// refreshGrant_renewsThePairUntilTokensExpire() changes those lifetimes, so tests that expect the
// starting values must come before it.
class TestDevserverOAuth : public QObject
{
    Q_OBJECT

    DevServerProcess m_server{{QStringLiteral("--access-lifetime"), QStringLiteral("120"),
                               QStringLiteral("--refresh-lifetime"), QStringLiteral("600")}};

    // Full encoding is needed because redirect_uri is itself a URL and scope contains spaces. The
    // result is the server's direct answer, so tests can read a redirect's status and location.
    HttpResult authorize(const QUrlQuery &q)
    {
        return m_server.get("/o/oauth2/v2/auth?" + q.toString(QUrl::FullyEncoded));
    }

    // A code for the admin account through the chooser's direct link.
    QString codeFor(const QString &email, const QString &redirect = QStringLiteral("http://127.0.0.1:40001/"))
    {
        // addQueryItem() appends and does not replace, so the default redirect has to be removed
        // first or the query would carry two. Naming the account skips the chooser page.
        QUrlQuery q = authorizeQuery();
        q.removeAllQueryItems("redirect_uri");
        q.addQueryItem("redirect_uri", redirect);
        q.addQueryItem("account", email);
        const HttpResult r = authorize(q);
        // Picks the code out of the redirect address. If the server refused, there is no code and
        // the result is an empty string.
        return QUrlQuery(QUrl(QString::fromUtf8(r.location)).query()).queryItemValue("code", QUrl::FullyDecoded);
    }

    // No client secret is sent; the verifier proves that the caller began the sign-in. The
    // redirect must repeat the one the code was issued for, so the default here matches that of
    // codeFor().
    HttpResult exchangeCode(const QString &code, const QString &codeVerifier,
                            const QString &redirect = QStringLiteral("http://127.0.0.1:40001/"),
                            const QString &clientId = QString::fromLatin1(DevServerProcess::googleClientId))
    {
        return m_server.postForm("/token", {{"grant_type", "authorization_code"},
                                            {"code", code},
                                            {"redirect_uri", redirect},
                                            {"client_id", clientId},
                                            {"code_verifier", codeVerifier}});
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
    }

    // Without an account in the query the server answers with a page, status 200, and not with a
    // redirect.
    void chooser_listsTheDemoAccountsAsLinks()
    {
        const HttpResult page = authorize(authorizeQuery());
        QCOMPARE(page.status, 200);
        const QString html = QString::fromUtf8(page.body);
        QVERIFY(html.contains(QLatin1String(DevServerProcess::adminEmail)));
        QVERIFY(html.contains(QLatin1String(DevServerProcess::employeeEmail)));
        QVERIFY(html.contains(QLatin1String("<a href=")));
    }

    void chosenAccount_redirectsWithCodeAndState()
    {
        // With the account named, the same request is answered at once by a redirect. Only its
        // target is examined, so nothing has to listen on port 40001.
        QUrlQuery q = authorizeQuery();
        q.addQueryItem("account", DevServerProcess::employeeEmail);
        const HttpResult r = authorize(q);
        QCOMPARE(r.status, 302);
        const QUrl target(QString::fromUtf8(r.location));
        QCOMPARE(target.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(target.port(), 40001);
        const QUrlQuery answer(target.query());
        // The state must come back unchanged: a client compares it with the value it sent to tell
        // its own sign-in from a foreign answer.
        QCOMPARE(answer.queryItemValue("state"), QStringLiteral("s-1"));
        QVERIFY(!answer.queryItemValue("code").isEmpty());
    }

    // Each row replaces one query item by a bad value. The expected status shows where the error
    // is reported: 400 on the page itself, or 302 back to the client.
    void authorize_refusesBadRequests_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("other client") << "client_id"
                                      << "someone-else" << 400 << "invalid_client";
        QTest::newRow("remote redirect") << "redirect_uri"
                                         << "http://example.com/cb" << 400 << "redirect_uri_mismatch";
        // The loopback address alone is not enough; the server accepts it here with plain http but
        // not with https.
        QTest::newRow("https loopback") << "redirect_uri"
                                        << "https://127.0.0.1:4/" << 400 << "redirect_uri_mismatch";
        // In this row and those below, client and redirect address are valid, so the error travels
        // back in the redirect.
        QTest::newRow("implicit flow") << "response_type"
                                       << "token" << 302 << "unsupported_response_type";
        // An empty value stands for leaving the item out altogether.
        QTest::newRow("no state") << "state"
                                  << "" << 302 << "invalid_request";
        QTest::newRow("plain challenge") << "code_challenge_method"
                                         << "plain" << 302 << "invalid_request";
        // An S256 challenge has 43 characters, so three cannot be one.
        QTest::newRow("short challenge") << "code_challenge"
                                         << "abc" << 302 << "invalid_request";
        QTest::newRow("unknown account") << "account"
                                         << "nobody@example.com" << 302 << "access_denied";
    }

    void authorize_refusesBadRequests()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, error);
        QUrlQuery q = authorizeQuery();
        // Removing before adding keeps the item single. For "account", which the base query lacks,
        // the removal does nothing and the item is simply added.
        q.removeAllQueryItems(key);
        if (!value.isEmpty())
            q.addQueryItem(key, value);
        const HttpResult r = authorize(q);
        QCOMPARE(r.status, status);
        // A redirect must name the error and must not carry a code as well, or a client could go
        // on with a refused sign-in.
        if (status == 302) {
            const QUrlQuery answer(QUrl(QString::fromUtf8(r.location)).query());
            QCOMPARE(answer.queryItemValue("error"), error);
            QVERIFY(!answer.hasQueryItem("code"));
        } else {
            QVERIFY(r.location.isEmpty()); // never sent to an address that is not trusted
            QVERIFY(QString::fromUtf8(r.body).contains(error));
        }
    }

    // Each refusal differs from the successful exchange at the end in one respect, so that
    // exchange shows that the refusals come from the changed value and not from the setup.
    void token_checksTheCodeExchange()
    {
        // Wrong verifier, then the same code again: a code is used up by its first exchange.
        const QString code = codeFor(DevServerProcess::adminEmail);
        // One more character changes the hash, so it no longer matches the challenge stored with
        // the code. The second try uses the right verifier and must still fail, which leaves no
        // room for guessing at a code repeatedly.
        HttpResult r = exchangeCode(code, verifier + "x");
        QCOMPARE(r.status, 400);
        QCOMPARE(r.object().value("error").toString(), QStringLiteral("invalid_grant"));
        QCOMPARE(exchangeCode(code, verifier).object().value("error").toString(), QStringLiteral("invalid_grant"));

        // Every case fetches a new code. A used one would be refused for that reason alone and
        // would hide the check meant here. A different redirect gives 400, an unknown client 401.
        QCOMPARE(exchangeCode(codeFor(DevServerProcess::adminEmail), verifier, "http://127.0.0.1:40002/").status, 400);
        QCOMPARE(
            exchangeCode(codeFor(DevServerProcess::adminEmail), verifier, "http://127.0.0.1:40001/", "other").status,
            401);

        r = exchangeCode(codeFor(DevServerProcess::adminEmail), verifier);
        QCOMPARE(r.status, 200);
        QVERIFY(r.object().value("access_token").toString().size() > 20);
        QCOMPARE(r.object().value("token_type").toString(), QStringLiteral("Bearer"));
        // The email claim ties the tokens to the account that was chosen in the authorize step.
        QCOMPARE(claimsOf(r.object().value("id_token").toString()).value("email").toString(),
                 QString::fromLatin1(DevServerProcess::adminEmail));
    }

    // Trades a Google access token for the provider's own pair and checks that the stated
    // lifetimes, the claims in the tokens and the server's start options agree.
    void tokenExchange_issuesJwtsOnce()
    {
        const QString google = m_server.googleAccessToken(DevServerProcess::adminEmail);
        QVERIFY(!google.isEmpty());
        const QJsonObject tokens = m_server.exchange(google);
        QCOMPARE(tokens.value("expires_in").toInt(), 120);
        QCOMPARE(tokens.value("refresh_expires_in").toInt(), 600);
        QCOMPARE(tokens.value("token_type").toString(), QStringLiteral("Bearer"));
        const QJsonObject access = claimsOf(tokens.value("access_token").toString());
        // The difference of the two claims is the lifetime itself, so the check does not depend on
        // the clock or on how long the test takes.
        QCOMPARE(access.value("exp").toInteger() - access.value("iat").toInteger(), 120);
        const QJsonObject refresh = claimsOf(tokens.value("refresh_token").toString());
        QCOMPARE(refresh.value("exp").toInteger() - refresh.value("iat").toInteger(), 600);
        // The Google token was used up by the exchange.
        QVERIFY(m_server.exchange(google).contains("error"));
    }

    // Each row spoils one form field. Failures to identify the client give 401; errors in the
    // request of a known client give 400.
    void tokenEndpoint_refusesBadRequests_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong secret") << "client_secret"
                                      << "not-the-secret" << 401 << "unauthorized_client";
        QTest::newRow("no secret") << "client_secret"
                                   << "" << 401 << "unauthorized_client";
        QTest::newRow("other client") << "client_id"
                                      << "other" << 401 << "invalid_client";
        QTest::newRow("other issuer") << "subject_issuer"
                                      << "facebook" << 400 << "invalid_request";
        QTest::newRow("unknown grant") << "grant_type"
                                       << "password" << 400 << "unsupported_grant_type";
        QTest::newRow("forged google token") << "subject_token"
                                             << "ya29.forged" << 400 << "invalid_token";
    }

    void tokenEndpoint_refusesBadRequests()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, error);
        // A valid token exchange form, built anew for every row. The Google token must be fresh
        // each time, because an exchange uses it up.
        QList<QPair<QString, QString>> form{
            {"client_id", "orlenta-group-mobile"},
            {"client_secret", m_server.clientSecret()},
            {"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
            {"subject_issuer", "google"},
            {"subject_token_type", "urn:ietf:params:oauth:token-type:access_token"},
            {"subject_token", m_server.googleAccessToken(DevServerProcess::adminEmail)}};
        // The reference binding changes the list in place. Unlike in the authorize test, an empty
        // value is sent as an empty field and the field is not left out.
        for (auto &[k, v] : form) {
            if (k == field)
                v = value;
        }
        const HttpResult r = m_server.postForm(tokenPath, form);
        QCOMPARE(r.status, status);
        QCOMPARE(r.object().value("error").toString(), error);
    }

    // Follows one chain of refresh tokens: renew, renew with shorter lifetimes, then expire. Each
    // step uses the token from the step before, so their order cannot be changed.
    void refreshGrant_renewsThePairUntilTokensExpire()
    {
        const QJsonObject tokens = m_server.exchange(m_server.googleAccessToken(DevServerProcess::employeeEmail));
        auto refresh = [&](const QString &token) {
            return m_server.postForm(tokenPath, {{"client_id", "orlenta-group-mobile"},
                                                 {"grant_type", "refresh_token"},
                                                 {"refresh_token", token},
                                                 {"client_secret", m_server.clientSecret()}});
        };
        const HttpResult renewed = refresh(tokens.value("refresh_token").toString());
        QCOMPARE(renewed.status, 200);
        // The renewed access token must be a new one, yet carry the same sid claim: refreshing
        // continues the session and does not open another.
        QVERIFY(renewed.object().value("access_token") != tokens.value("access_token"));
        QCOMPARE(claimsOf(renewed.object().value("access_token").toString()).value("sid"),
                 claimsOf(tokens.value("access_token").toString()).value("sid"));
        QCOMPARE(refresh(tokens.value("access_token").toString()).status, 400); // an access token is no refresh token

        // Changes the lifetimes while the server runs. Tokens issued from now on last 30 and 90
        // seconds, as the next refresh shows; the refresh token it offers was issued under the
        // earlier setting and is still accepted.
        const QJsonObject lifetimes =
            m_server.control("tokens/lifetimes", QJsonObject{{"accessLifetime", 30}, {"refreshLifetime", 90}}).object();
        QCOMPARE(lifetimes.value("accessLifetime").toInt(), 30);
        const HttpResult shorter = refresh(renewed.object().value("refresh_token").toString());
        QCOMPARE(shorter.object().value("expires_in").toInt(), 30);
        QCOMPARE(shorter.object().value("refresh_expires_in").toInt(), 90);

        // Makes the tokens already issued expire at once. The last refresh token would otherwise
        // be good for 90 seconds, and the test would have to wait.
        QCOMPARE(m_server.control("tokens/expire").status, 200);
        const HttpResult expired = refresh(shorter.object().value("refresh_token").toString());
        QCOMPARE(expired.status, 400);
        QCOMPARE(expired.object().value("error").toString(), QStringLiteral("invalid_grant"));
    }

    // With --refuse-reused-refresh-tokens each refresh token buys one new pair, as a rotating
    // provider's does; by default a token may be offered again until it expires.
    void refreshGrant_reuseIsRefusedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("refuseReused");
        QTest::newRow("default") << false;
        QTest::newRow("--refuse-reused-refresh-tokens") << true;
    }
    void refreshGrant_reuseIsRefusedOnlyWhenAsked()
    {
        QFETCH(bool, refuseReused);
        // The option is given at start, so each row runs a server of its own. This also leaves the
        // shared server's changed lifetimes and expired tokens out of this test.
        DevServerProcess server(refuseReused ? QStringList{QStringLiteral("--refuse-reused-refresh-tokens")}
                                             : QStringList{});
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QJsonObject tokens = server.exchange(server.googleAccessToken(DevServerProcess::employeeEmail));
        auto refresh = [&](const QString &token) {
            return server.postForm(tokenPath, {{"client_id", "orlenta-group-mobile"},
                                               {"grant_type", "refresh_token"},
                                               {"refresh_token", token},
                                               {"client_secret", server.clientSecret()}});
        };
        const QString first = tokens.value("refresh_token").toString();
        const HttpResult renewed = refresh(first);
        QCOMPARE(renewed.status, 200);
        // The spent token is offered again before the new one is used. The final check therefore
        // also shows that a refused reuse does not cancel the pair issued in its place.
        const HttpResult again = refresh(first);
        QCOMPARE(again.status, refuseReused ? 400 : 200);
        if (refuseReused)
            QCOMPARE(again.object().value("error").toString(), QStringLiteral("invalid_grant"));
        // The new token is good once more.
        QCOMPARE(refresh(renewed.object().value("refresh_token").toString()).status, 200);
    }
};

// No test here needs a window, so a QCoreApplication is enough. The browser step is played by
// plain HTTP requests.
QTEST_GUILESS_MAIN(TestDevserverOAuth)
#include "test_devserver_oauth.moc"
