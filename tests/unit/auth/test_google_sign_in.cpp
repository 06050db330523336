/*
 * Runs complete sign-in attempts through GoogleSignInProviderImpl, with a local HTTP server as
 * token endpoint and a scripted browser. signIn passes the authorization address to the browser's
 * open, which calls back the loopback address named in it; a code that arrives there is exchanged
 * at the token server. A test must set browser.answer before signIn, because open calls it
 * unchecked, and afterwards inspects the opened address, the recorded requests or the loopback
 * port.
 */
#include "core/async/sync_await.h"
#include "data/auth/google_sign_in_error.h"
#include "data/auth/google_sign_in_provider_impl.h"
#include "data/auth/pkce.h"
#include "support/fake_http_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace corvane;
using namespace std::chrono_literals;

namespace {
// Plays the browser: reads the authorization address and, a moment later, calls the loopback
// redirect with what `answer` makes of the request's state.
struct ScriptedBrowser
{
    QNetworkAccessManager network;
    QUrl opened;
    std::function<QString(const QUrlQuery &)> answer;

    bool open(const QUrl &url)
    {
        opened = url;
        const QUrlQuery q(url);
        QUrl redirect(q.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        const QString redirectQuery = answer(q);
        // Null and empty differ here: QString() means silence, while an empty, non-null string
        // would still call the redirect.
        if (redirectQuery.isNull())
            return true; // the user never comes back
        redirect.setQuery(redirectQuery);
        // The delay lets open return before the answer arrives. The redirect is captured by value
        // because the local is gone by then, and network as context object cancels the call if the
        // browser is destroyed first.
        QTimer::singleShot(10, &network, [this, redirect] {
            QNetworkReply *reply = network.get(QNetworkRequest(redirect));
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        });
        return true;
    }
};

// The provider is declared last and so destroyed first, while the server and browser it uses still
// exist. Its openBrowser callback holds this, so a fixture must stay where it was constructed.
struct Fixture
{
    FakeHttpServer tokenEndpoint;
    ScriptedBrowser browser;
    std::unique_ptr<GoogleSignInProviderImpl> provider;

    explicit Fixture(std::chrono::milliseconds timeout = 5s)
    {
        tokenEndpoint.answer.body = "{\"access_token\":\"ya29.google-access\",\"expires_in\":300}";
        GoogleSignInSettings settings;
        settings.authorizationEndpoint = QUrl(QStringLiteral("https://accounts.example.test/o/oauth2/v2/auth"));
        settings.tokenEndpoint = QUrl(tokenEndpoint.baseUrl(QStringLiteral("/token")));
        settings.clientId = QStringLiteral("desktop-client");
        settings.answerTimeout = timeout;
        settings.openBrowser = [this](const QUrl &url) { return browser.open(url); };
        provider = std::make_unique<GoogleSignInProviderImpl>(settings);
        syncAwait(provider->initialise());
    }

    quint16 loopbackPort() const
    {
        return quint16(
            QUrl(QUrlQuery(browser.opened).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).port());
    }
};

// Blocks for up to 500 ms; a refusal or a timeout gives false. The operating system completes the
// handshake for a listening socket, so a listener left open is noticed although this thread runs
// no event loop meanwhile.
bool portAcceptsConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(500);
}
} // namespace

class TestGoogleSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeIsExchangedWithTheVerifier()
    {
        Fixture f;
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("code=auth-code-1&state=") + q.queryItemValue(QStringLiteral("state"));
        };
        const auto account = syncAwait(f.provider->signIn());
        QVERIFY(account);
        QCOMPARE(account->accessToken, QStringLiteral("ya29.google-access"));

        const QUrlQuery auth(f.browser.opened);
        QCOMPARE(auth.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
                 QStringLiteral("openid email profile"));
        QCOMPARE(auth.queryItemValue(QStringLiteral("prompt")), QStringLiteral("select_account"));
        QCOMPARE(auth.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QVERIFY(auth.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                    .startsWith(QStringLiteral("http://127.0.0.1:")));

        QCOMPARE(f.tokenEndpoint.requests.size(), 1);
        const QUrlQuery form(QString::fromUtf8(f.tokenEndpoint.requests[0].body));
        QCOMPARE(form.queryItemValue(QStringLiteral("code")), QStringLiteral("auth-code-1"));
        // The browser address carries the challenge and the token request the verifier; hashing
        // the verifier must give that same challenge.
        QCOMPARE(pkce::s256Challenge(form.queryItemValue(QStringLiteral("code_verifier"))),
                 auth.queryItemValue(QStringLiteral("code_challenge")));
        QVERIFY(!portAcceptsConnections(f.loopbackPort()));
    }

    void badAnswersEndTheAttempt_data()
    {
        QTest::addColumn<QString>("redirectQuery"); // "%state%" is replaced by the request's state
        QTest::addColumn<QString>("errorText");
        QTest::newRow("wrong state") << QStringLiteral("code=c&state=forged") << QStringLiteral("does not belong");
        QTest::newRow("no state") << QStringLiteral("code=c") << QStringLiteral("does not belong");
        // Sends the right state, so the refusal itself has to end the attempt and its error code
        // has to reach the message.
        QTest::newRow("refused consent") << QStringLiteral("error=access_denied&state=%state%")
                                         << QStringLiteral("access_denied");
    }

    void badAnswersEndTheAttempt()
    {
        QFETCH(QString, redirectQuery);
        QFETCH(QString, errorText);
        Fixture f;
        f.browser.answer = [redirectQuery](const QUrlQuery &q) {
            // replace works in place and the captured string is const here, hence the copy. With
            // state abc the last row becomes error=access_denied&state=abc.
            return QString(redirectQuery).replace(QStringLiteral("%state%"), q.queryItemValue(QStringLiteral("state")));
        };
        try {
            syncAwait(f.provider->signIn());
            QFAIL("a bad answer signed in");
        } catch (const GoogleSignInError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(errorText), e.what());
        }
        QVERIFY(f.tokenEndpoint.requests.isEmpty());
        QVERIFY(!portAcceptsConnections(f.loopbackPort()));
    }

    void noAnswerInTimeEndsTheAttemptAndClosesTheListener()
    {
        Fixture f(300ms);
        // The null answer makes open report success without calling back, so the attempt can only
        // end through the 300 ms limit.
        f.browser.answer = [](const QUrlQuery &) { return QString(); };
        QVERIFY_THROWS_EXCEPTION(GoogleSignInError, syncAwait(f.provider->signIn()));
        QVERIFY(!portAcceptsConnections(f.loopbackPort()));
    }

    // The state matches but there is neither code nor error: the result is an empty optional, not
    // an exception.
    void answerWithoutCodeGivesNoAccount()
    {
        Fixture f;
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("state=") + q.queryItemValue(QStringLiteral("state"));
        };
        QCOMPARE(syncAwait(f.provider->signIn()), std::optional<GoogleAccount>());
    }

    void refusedCodeExchangeFails()
    {
        Fixture f;
        // Replaces the success answer from the fixture's constructor, so it must come after
        // construction and before signIn.
        f.tokenEndpoint.answer = {400, "application/json", "{\"error\":\"invalid_grant\"}"};
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("code=c&state=") + q.queryItemValue(QStringLiteral("state"));
        };
        QVERIFY_THROWS_EXCEPTION(GoogleSignInError, syncAwait(f.provider->signIn()));
    }
};

QTEST_GUILESS_MAIN(TestGoogleSignIn)
#include "test_google_sign_in.moc"
