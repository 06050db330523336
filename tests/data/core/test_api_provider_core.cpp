/*
 * Runs ApiProviderCore's POST path against small local servers and checks both ends of a call: the
 * bytes sent, and the object or exception returned. Each test builds a provider on a server's
 * address, lets syncAwait drive the coroutine to its end, then inspects what the server recorded.
 * FakeHttpServer gives scripted answers; bare QTcpServer objects serve the cases of no answer and
 * of a redirect. A server is declared before the provider that calls it, so it outlives that
 * provider.
 */
#include "core/async/sync_await.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/app_exception_types.h"
#include "data/core/api_provider_core.h"
#include "support/fake_http_server.h"
#include "support/scripted_connectivity.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace corvane;

namespace {

// A provider the way the identity-provider client uses the core.
class TokenProvider : public ApiProviderCore
{
public:
    using ApiProviderCore::ApiProviderCore;

    // Not a coroutine itself: it moves the query into post() and returns that task. The identity
    // mapper keeps the decoded object as it is, so the tests see exactly what post() made of the
    // body.
    QCoro::Task<QJsonObject> token(ApiQueryCore query)
    {
        return post<QJsonObject>(std::move(query), [](const QJsonObject &o) { return o; });
    }
};

std::shared_ptr<ErrorHandler> errorHandler()
{
    return std::make_shared<ErrorHandler>(
        std::make_shared<InternetConnectionManager>(std::make_unique<test::ScriptedConnectivity>()));
}

} // namespace

class TestApiProviderCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formBodyInOrder()
    {
        FakeHttpServer server;
        server.answer.body = "{\"access_token\":\"a\"}";
        TokenProvider provider(server.baseUrl(QStringLiteral("/auth")), errorHandler());
        ApiQueryCore query{{{"Content-Type", "application/x-www-form-urlencoded"}},
                           {{"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
                            {"client_secret", "s e&c=r+t"},
                            {"a", "1"}},
                           "/realms/r/protocol/openid-connect/token"};
        const QJsonObject answer = syncAwait(provider.token(query));
        QCOMPARE(answer.value("access_token").toString(), QStringLiteral("a"));
        // value(0) yields a default-constructed request when none was recorded, so a call that
        // never arrived fails the comparisons instead of reading out of range.
        const auto &request = server.requests.value(0);
        // The query path is appended to the base path "/auth"; resolving it as an absolute URL
        // path would have dropped "/auth".
        QCOMPARE(request.path, QByteArray("/auth/realms/r/protocol/openid-connect/token"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // Pairs keep the listed order, with "a" last. In "s e&c=r+t" the space becomes %20 and
        // "&", "=" and "+" become %26, %3D and %2B; left raw, "&" would split the secret into two
        // fields.
        QCOMPARE(request.body, QByteArray("grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Atoken-exchange&"
                                          "client_secret=s%20e%26c%3Dr%2Bt&a=1"));
    }

    // No row's body is a JSON object, yet token() must return one, so the value is expected under
    // "results". The text/plain row is taken as a string, not parsed.
    void jsonBodyAndResultsWrapping_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("results");
        QTest::newRow("list") << QByteArray("application/json") << QByteArray("[1,2]") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("bare value") << QByteArray("application/json") << QByteArray("7") << QJsonValue(7);
        QTest::newRow("text") << QByteArray("text/plain") << QByteArray("ok") << QJsonValue("ok");
    }
    void jsonBodyAndResultsWrapping()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, results);
        FakeHttpServer server;
        server.answer = {200, contentType, body};
        TokenProvider provider(server.baseUrl(), errorHandler());
        const QJsonObject answer = syncAwait(provider.token(ApiQueryCore{{}, {{"b", "2"}, {"a", "1"}}, "x"}));
        QCOMPARE(answer, (QJsonObject{{"results", results}}));
        // With no content type in the query the body goes out as JSON, still in the order given:
        // "b" before "a". Building it through QJsonObject would sort the keys and fail here.
        QCOMPARE(server.requests.value(0).body, QByteArray("{\"b\":\"2\",\"a\":\"1\"}"));
        QCOMPARE(server.requests.value(0).headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
    }

    void failures()
    {
        FakeHttpServer server;
        TokenProvider provider(server.baseUrl(), errorHandler());
        server.answer = {400, "application/json", "{\"error\":\"invalid_grant\"}"};
        try {
            syncAwait(provider.token(ApiQueryCore{{}, {}, "t"}));
            QFAIL("a 400 answer succeeded");
        } catch (const UnknownAppException &e) {
            // The details carry the status line's data but not the server's body, so
            // "invalid_grant" is absent.
            QCOMPARE(e.details(), std::optional<QString>(QStringLiteral("HttpError: status 400, Scripted")));
        }
        server.answer = {401, "application/json", "{}"};
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException, syncAwait(provider.token(ApiQueryCore{{}, {}, "t"})));
        // A success status does not save a malformed body: it must throw, not yield an empty
        // object.
        server.answer = {200, "application/json", "{broken"};
        QVERIFY_THROWS_EXCEPTION(UnknownAppException, syncAwait(provider.token(ApiQueryCore{{}, {}, "t"})));

        // A refused connection is wrapped by the HTTP core: unknown, not a socket error.
        TokenProvider refused(QStringLiteral("http://127.0.0.1:1/"), errorHandler());
        QVERIFY_THROWS_EXCEPTION(UnknownAppException, syncAwait(refused.token(ApiQueryCore{{}, {}, "t"})));
    }

    // A server that takes the call and never answers must not hold the caller for ever.
    void stalledAnswerIsServerNotResponding()
    {
        // Listening is enough for the system to accept the connection, so the call gets past
        // connecting and then waits for an answer that nobody writes. Port 0 picks a free port,
        // read back with serverPort().
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        TokenProvider provider(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()), errorHandler());
        provider.setCallLimit(std::chrono::milliseconds(300));
        try {
            syncAwait(provider.token(ApiQueryCore{{}, {}, "t"}));
            QFAIL("a silent server answered");
        } catch (const BadGatewayException &e) {
            QCOMPARE(e.toString(), QStringLiteral("errors.serverNotResponding"));
        }
    }

    // A redirect is a failure: the form (with the client secret) is never posted to its target.
    void redirectIsNotFollowed()
    {
        FakeHttpServer target;
        QTcpServer redirecting;
        QVERIFY(redirecting.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&redirecting, &QTcpServer::newConnection, &redirecting, [&] {
            QTcpSocket *socket = redirecting.nextPendingConnection();
            // The socket pointer is captured by value because the outer handler's local is gone by
            // the time data arrives.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &target] {
                socket->readAll();
                // A 307 asks the client to repeat the same method and body at the new address, so
                // following it would post the form to the target.
                socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + target.baseUrl("/steal").toUtf8() +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
        TokenProvider provider(QStringLiteral("http://127.0.0.1:%1/").arg(redirecting.serverPort()), errorHandler());
        ApiQueryCore query{{{"Content-Type", "application/x-www-form-urlencoded"}}, {{"client_secret", "s"}}, "token"};
        QVERIFY_THROWS_EXCEPTION(UnknownAppException, syncAwait(provider.token(query)));
        // Gives a follow-up request time to arrive; checked at once, the empty list would prove
        // little.
        QTest::qWait(100);
        QVERIFY(target.requests.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestApiProviderCore)
#include "test_api_provider_core.moc"
