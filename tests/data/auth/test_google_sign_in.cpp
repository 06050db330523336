/*
 * Runs the desktop Google sign-in from the authorization address to the access token, all on the
 * local machine. signIn() hands the address to ScriptedBrowser, which reads the redirect address
 * and the state from it and later calls the loopback port with a scripted answer. The provider
 * then exchanges the code at the token endpoint, played by FakeHttpServer. Further tests let other
 * connections reach the loopback port first, or let no answer come, and check how the attempt goes
 * on or ends. The browser's script has to be set before signIn() starts.
 */
#include "core/async/sync_await.h"
#include "data/auth/google_sign_in_error.h"
#include "data/auth/google_sign_in_provider_impl.h"
#include "data/auth/loopback_redirect_receiver.h"
#include "data/auth/pkce.h"
#include "support/connect_as_user.h"
#include "support/fake_http_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// The child's exit code, or -1 when it has not ended in time.
int exitCodeOf(pid_t pid)
{
    int status = 0;
    // WNOHANG returns at once, so qWaitFor can keep the event loop running between polls. A
    // successful waitpid also reaps the child, so this can report a given process only once.
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20000);
    // A child killed by a signal has no exit code and is reported as -1 too.
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Plays the browser: reads the authorization address and, a moment later, calls the loopback
// redirect with what `answer` makes of the request's state.
struct ScriptedBrowser
{
    QNetworkAccessManager network;
    QUrl opened;
    // Its result becomes the query of the redirect. A null string means that no redirect is sent
    // at all. It has to be set before signIn(), because calling an empty std::function throws.
    std::function<QString(const QUrlQuery &)> answer;
    // Raw requests other local parties send to the loopback port before the real redirect; "%state%"
    // becomes the attempt's state. An empty one only connects and stays silent.
    QList<QByteArray> others;
    // Held here so that the connections stay open during the attempt and a test can read what came
    // back on them.
    std::vector<std::unique_ptr<QTcpSocket>> otherSockets;
    // The same, each sent by a child process that runs as this uid (another user of the machine).
    QList<QByteArray> fromOtherUser;
    uid_t otherUid = 65534;
    std::vector<pid_t> otherUserProcesses;
    int redirectDelayMs = 10;

    bool open(const QUrl &url)
    {
        opened = url;
        const QUrlQuery q(url);
        // The redirect address is itself percent-encoded inside the query, so it has to be fully
        // decoded before QUrl can parse its port.
        QUrl redirect(q.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        const QString redirectQuery = answer(q);
        if (redirectQuery.isNull())
            return true; // the user never comes back
        redirect.setQuery(redirectQuery);
        // Taken by copy, because replace() edits the bytes in place and the scripted list should
        // keep its marker.
        for (QByteArray request : others) {
            auto socket = std::make_unique<QTcpSocket>();
            // Neither call blocks: the connection is made while the event loop runs, and the bytes
            // written meanwhile wait in the socket's buffer.
            socket->connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
            socket->write(request.replace("%state%", q.queryItemValue(QStringLiteral("state")).toLatin1()));
            otherSockets.push_back(std::move(socket));
        }
        for (QByteArray request : fromOtherUser) {
            request.replace("%state%", q.queryItemValue(QStringLiteral("state")).toLatin1());
            otherUserProcesses.push_back(connectAsUser(otherUid, quint16(redirect.port()), request));
        }
        // The delay lets the other connections get in ahead of the real redirect. With `network`
        // as context object, the callback is dropped if the browser is destroyed before the timer
        // fires.
        QTimer::singleShot(redirectDelayMs, &network, [this, redirect] {
            QNetworkReply *reply = network.get(QNetworkRequest(redirect));
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        });
        return true;
    }
};

struct Fixture
{
    FakeHttpServer tokenEndpoint;
    ScriptedBrowser browser;
    // Declared last and so destroyed first, while the browser that its callback refers to and the
    // token endpoint still exist.
    std::unique_ptr<GoogleSignInProviderImpl> provider;

    // The timeout becomes answerTimeout, the limit on how long an attempt waits for its redirect.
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

    // Takes the port from the address the browser was given, so it works only once signIn() has
    // opened it. The address is kept, so the port can still be probed after the attempt has ended.
    quint16 loopbackPort() const
    {
        return quint16(
            QUrl(QUrlQuery(browser.opened).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).port());
    }
};

// Tells an open listener from a closed one by connecting. The tests call it after an attempt to
// check that the port was given up.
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
        // Handing the state back unchanged is what marks the redirect as the answer to this
        // attempt.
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
        // Ties the two requests together: hashing the verifier sent to the token endpoint has to
        // give the challenge that was published in the authorization address.
        QCOMPARE(pkce::s256Challenge(form.queryItemValue(QStringLiteral("code_verifier"))),
                 auth.queryItemValue(QStringLiteral("code_challenge")));
        QVERIFY(!portAcceptsConnections(f.loopbackPort()));
    }

    void badAnswersEndTheAttempt_data()
    {
        QTest::addColumn<QString>("redirectQuery"); // "%state%" is replaced by the request's state
        QTest::addColumn<QString>("errorText");
        QTest::newRow("refused consent") << QStringLiteral("error=access_denied&state=%state%")
                                         << QStringLiteral("access_denied");
        // The error text ends up in a popup: markup arrives as inert characters.
        QTest::newRow("markup in the error")
            << QStringLiteral("error=%3Cb%3Ex%3C%2Fb%3E&state=%state%") << QStringLiteral("failed: _b_x__b_");
    }

    void badAnswersEndTheAttempt()
    {
        QFETCH(QString, redirectQuery);
        QFETCH(QString, errorText);
        Fixture f;
        f.browser.answer = [redirectQuery](const QUrlQuery &q) {
            return QString(redirectQuery).replace(QStringLiteral("%state%"), q.queryItemValue(QStringLiteral("state")));
        };
        try {
            syncAwait(f.provider->signIn());
            QFAIL("a bad answer signed in");
        } catch (const GoogleSignInError &e) {
            // In the markup row the query decodes to <b>x</b>, and each of the characters <, > and
            // / becomes an underscore, which gives _b_x__b_.
            QVERIFY2(QString::fromUtf8(e.what()).contains(errorText), e.what());
        }
        // An attempt that ends with an error must not get as far as a code exchange.
        QVERIFY(f.tokenEndpoint.requests.isEmpty());
        QVERIFY(!portAcceptsConnections(f.loopbackPort()));
    }

    // Requests that are not this attempt's redirect are answered and ignored; the attempt goes on
    // and the real redirect still signs in.
    void foreignRequestsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // The path is judged apart from the rest: a wrong path gives 404 even with the right
        // state, while a bad state or method on the right path gives 400.
        QTest::newRow("wrong state") << QByteArray("GET /?code=forged&state=forged HTTP/1.1\r\n\r\n")
                                     << QByteArray("400");
        QTest::newRow("no state") << QByteArray("GET /?code=forged HTTP/1.1\r\n\r\n") << QByteArray("400");
        QTest::newRow("error without state")
            << QByteArray("GET /?error=access_denied HTTP/1.1\r\n\r\n") << QByteArray("400");
        QTest::newRow("other path") << QByteArray("GET /favicon.ico?code=x&state=%state% HTTP/1.1\r\n\r\n")
                                    << QByteArray("404");
        QTest::newRow("not a GET") << QByteArray("POST /?code=x&state=%state% HTTP/1.1\r\n\r\n") << QByteArray("400");
    }
    void foreignRequestsAreIgnored()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        Fixture f;
        f.browser.others = {request};
        // Long enough for the foreign request to arrive well before the real redirect.
        f.browser.redirectDelayMs = 300;
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("code=real-code&state=") + q.queryItemValue(QStringLiteral("state"));
        };
        const auto account = syncAwait(f.provider->signIn());
        QVERIFY(account);
        QCOMPARE(f.tokenEndpoint.requests.size(), 1);
        QVERIFY(f.tokenEndpoint.requests[0].body.contains("code=real-code"));
        QTcpSocket *other = f.browser.otherSockets.front().get();
        // The answer may have been received during sign-in already. waitForReadyRead() waits for
        // new data only, so without the first check it could time out on a complete answer.
        QVERIFY(other->bytesAvailable() > 0 || other->waitForReadyRead(1000));
        QVERIFY2(other->readAll().startsWith("HTTP/1.1 " + status), "the foreign request got no answer");
    }

    // Another user of the machine can read the authorization address (the browser's command line)
    // and answer first with this attempt's state: a code of an account of their choosing, or an
    // error that would end the attempt. Their connection is cut unanswered, the attempt goes on, and
    // the user's own browser signs in.
    void anotherUsersRedirectIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("code with the right state") << QByteArray("GET /?code=forged&state=%state% HTTP/1.1\r\n\r\n");
        QTest::newRow("error with the right state")
            << QByteArray("GET /?error=access_denied&state=%state% HTTP/1.1\r\n\r\n");
    }
    void anotherUsersRedirectIsIgnored()
    {
        QFETCH(QByteArray, request);
        if (::geteuid() != 0)
            QSKIP("needs root, to run a child process as another user");
        Fixture f;
        f.browser.fromOtherUser = {request};
        // More than in the other tests, because a child process has to start and connect before
        // the real redirect is sent.
        f.browser.redirectDelayMs = 500;
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("code=real-code&state=") + q.queryItemValue(QStringLiteral("state"));
        };
        // Has to be set up before the warning is logged. It is also a check of its own: Qt Test
        // fails the test if the expected message never appears.
        QTest::ignoreMessage(QtWarningMsg, "ignored a loopback connection made by another user");
        const auto account = syncAwait(f.provider->signIn());
        QVERIFY(account);
        QCOMPARE(f.tokenEndpoint.requests.size(), 1);
        QVERIFY(f.tokenEndpoint.requests[0].body.contains("code=real-code"));
        QCOMPARE(f.browser.otherUserProcesses.size(), std::size_t(1));
        // Collects the child, so that no finished process is left behind; one that hung or was
        // killed shows up as -1 and not 0.
        QCOMPARE(exitCodeOf(f.browser.otherUserProcesses.front()), 0);
    }

    // A browser's spare connection (or any local process) that connects and says nothing must not
    // hold up the real redirect behind it.
    void idleConnectionDoesNotStarveTheRedirect()
    {
        Fixture f;
        // The first connection sends nothing and the second stops in the middle of its request
        // line. Both are still incomplete when the redirect arrives, so the receiver has to serve
        // connections side by side.
        f.browser.others = {QByteArray(), QByteArray("GET /?code=x&sta")};
        f.browser.redirectDelayMs = 300;
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("code=real-code&state=") + q.queryItemValue(QStringLiteral("state"));
        };
        QVERIFY(syncAwait(f.provider->signIn()));
        QCOMPARE(f.tokenEndpoint.requests.size(), 1);
    }

    void idleConnectionIsCutAfterTheReadLimit()
    {
        // The last argument limits how long a connection may take to send its request; 200 ms
        // here, against the 3 s the test is ready to wait for the cut.
        LoopbackRedirectReceiver receiver(QStringLiteral("<p>ok</p>"), QStringLiteral("s1"), 200ms);
        receiver.listen();
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, quint16(receiver.redirectUri().port()));
        QVERIFY(idle.waitForConnected(1000));
        QSignalSpy cut(&idle, &QTcpSocket::disconnected);
        QVERIFY(cut.wait(3000));
        // Cutting one client must not close the listener, or the real redirect could no longer
        // arrive.
        QVERIFY(receiver.isListening());
    }

    void noAnswerInTimeEndsTheAttemptAndClosesTheListener()
    {
        Fixture f(300ms);
        // A null answer makes the browser send no redirect, so only the 300 ms limit can end the
        // attempt.
        f.browser.answer = [](const QUrlQuery &) { return QString(); };
        QVERIFY_THROWS_EXCEPTION(GoogleSignInError, syncAwait(f.provider->signIn()));
        QVERIFY(!portAcceptsConnections(f.loopbackPort()));
    }

    void answerWithoutCodeGivesNoAccount()
    {
        Fixture f;
        // The state is right but there is neither a code nor an error. That ends the attempt with
        // an empty optional and not with an exception.
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("state=") + q.queryItemValue(QStringLiteral("state"));
        };
        QCOMPARE(syncAwait(f.provider->signIn()), std::optional<GoogleAccount>());
    }

    void refusedCodeExchangeFails()
    {
        Fixture f;
        // The redirect itself succeeds in this test, so the exception comes from the code
        // exchange.
        f.tokenEndpoint.answer = {400, "application/json", "{\"error\":\"invalid_grant\"}"};
        f.browser.answer = [](const QUrlQuery &q) {
            return QStringLiteral("code=c&state=") + q.queryItemValue(QStringLiteral("state"));
        };
        QVERIFY_THROWS_EXCEPTION(GoogleSignInError, syncAwait(f.provider->signIn()));
    }
};

QTEST_GUILESS_MAIN(TestGoogleSignIn)
#include "test_google_sign_in.moc"
