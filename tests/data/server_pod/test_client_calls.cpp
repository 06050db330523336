/*
 * Checks what the endpoint client writes to the wire, how it turns answers into results or
 * exceptions, and how the providers translate those exceptions for the application. Each test gets
 * its own fake HTTP server, key and client from init(): it sets the server's answer first, makes a
 * call through syncAwait(), then reads the recorded requests or the exception. The raw client
 * raises protocol and transport errors such as ServerCallException. The same answers, sent through
 * a provider with an ErrorHandler, come out as application exceptions, after the provider's hook
 * has run.
 */
#include "core/async/sync_await.h"
#include "core/connectivity/internet_connection_manager.h"
#include "core/errors/app_exception_types.h"
#include "core/errors/format_error.h"
#include "core/errors/server_call_exception.h"
#include "core/errors/socket_error.h"
#include "data/server_pod/server_pod_auth_provider.h"
#include "data/server_pod/server_pod_provider.h"
#include "protocol/client/module_callers.h"
#include "support/fake_http_server.h"
#include "support/scripted_connectivity.h"
#include "support/test_key.h"

#include <QCoroTimer>
#include <QTest>

using namespace corvane;
using namespace corvane::protocol;

namespace {

// An error in the server's own envelope, a class name plus data. Tests send it with status 500 and
// with status 200, because the status decides whether it is read as an error.
const QByteArray serverExceptionBody =
    "{\"className\":\"ServerException\",\"data\":{\"message\":\"x\",\"errorType\":7}}";

// A complete user for the success cases, with the optional parts sent as null. The provider test
// reads the last name "Lee" back from it.
const QByteArray userBody =
    "{\"id\":1,\"hrmId\":2,\"email\":\"a@b.c\",\"firstNameRu\":\"\",\"firstNameEn\":\"Ann\",\"lastNameRu\":\"\","
    "\"lastNameEn\":\"Lee\",\"professionalLevel\":null,\"jobPosition\":null,\"workFormat\":null,\"office\":null,"
    "\"department\":null,\"unit\":null,\"division\":null,\"linkProfilePicture\":null,\"linkProfilePictureMini\":null,"
    "\"createdAt\":\"2024-03-05T07:08:09.010Z\",\"updatedAt\":\"2024-03-05T07:08:09.010Z\"}";

// Runs `task` and answers the text of what it raised (empty when it succeeded).
template<class T> QString failureOf(QCoro::Task<T> &&task)
{
    try {
        syncAwait(std::move(task));
    } catch (const std::exception &e) {
        // Catching by reference to a polymorphic base makes typeid give the thrown type. Its name
        // is compiler-specific and may be mangled, so callers search for a fragment instead of
        // comparing the whole text.
        return QString::fromUtf8(typeid(e).name()) + QLatin1Char('|') + QString::fromUtf8(e.what());
    }
    return {};
}

// Notes the server's request count on both sides of a 200 ms pause. If the call were sent
// alongside the hook, the second count would be higher than the first. The pointers must outlive
// the coroutine, which holds only copies of them.
QCoro::Task<bool> slowHook(QStringList *log, const FakeHttpServer *server)
{
    log->push_back(QStringLiteral("hook started, requests seen: %1").arg(server->requests.size()));
    co_await QCoro::sleepFor(std::chrono::milliseconds(200));
    log->push_back(QStringLiteral("hook done, requests seen: %1").arg(server->requests.size()));
    co_return true;
}

// Suspends once before throwing, so the exception comes from a resumed coroutine and has to travel
// through the provider's await.
QCoro::Task<> failingHook()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw UnauthorizedException();
}

} // namespace

class TestClientCalls : public QObject
{
    Q_OBJECT

private:
    FakeHttpServer *m_server = nullptr;
    // Shared with the client, so changing the key in a test affects the calls that follow without
    // building a new client.
    std::shared_ptr<test::TestKey> m_key;
    std::unique_ptr<Client> m_client;

private Q_SLOTS:
    void init()
    {
        // A new server for each test starts with no recorded requests, so tests can count and
        // index them from zero.
        m_server = new FakeHttpServer;
        m_key = std::make_shared<test::TestKey>();
        m_client = std::make_unique<Client>(m_server->baseUrl(QStringLiteral("/api/")), m_key);
    }
    void cleanup()
    {
        // The client goes first, while the server it is connected to still exists.
        m_client.reset();
        delete m_server;
    }

    void requestShapeAndKey()
    {
        m_server->answer.body = "[]";
        QVERIFY(syncAwait(m_client->modules().device.myDevices.call(MyDevicesInput{Milliseconds(0)})).isEmpty());
        m_key->key = QStringLiteral("token-1");
        syncAwait(m_client->modules().device.myDevices.call(MyDevicesInput{Milliseconds(3600000)}));
        m_key->key = QStringLiteral("token-2"); // a renewed token is used by the next call
        m_server->answer.body = "";
        syncAwait(m_client->modules().auth.logout.call());

        QCOMPARE(m_server->requests.size(), 3);
        const auto &first = m_server->requests[0];
        QCOMPARE(first.method, QByteArray("POST"));
        QCOMPARE(first.path, QByteArray("/api/devices.myDevices"));
        QCOMPARE(first.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        // The body is compared byte for byte, so the order of the fields counts. Without a key
        // there is no "auth" field at all, and a call without arguments, like the logout below,
        // has no "input".
        QCOMPARE(first.body, QByteArray("{\"input\":{\"timeZoneOffset\":0},\"method\":\"call\"}"));
        QCOMPARE(m_server->requests[1].body,
                 QByteArray("{\"input\":{\"timeZoneOffset\":3600000},\"auth\":\"token-1\",\"method\":\"call\"}"));
        QCOMPARE(m_server->requests[2].body, QByteArray("{\"auth\":\"token-2\",\"method\":\"call\"}"));
        // The key is asked for once per call, including the first call, where there was none to
        // send.
        QCOMPARE(m_key->asked, 3);
    }

    // Status and body → what the call raises (type name fragment and text fragment).
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("voidEndpoint");
        QTest::addColumn<QString>("expected"); // empty: success

        QTest::newRow("200 void, empty body") << 200 << QByteArray("text/plain") << QByteArray() << true << QString();
        QTest::newRow("200 void, not JSON")
            << 200 << QByteArray("text/html") << QByteArray("<p>ok</p>") << true << QString();
        QTest::newRow("200 User") << 200 << QByteArray("application/json") << userBody << false << QString();
        // Success is not the whole 2xx range: a 204 raises even on a void endpoint, with the empty
        // body as its message.
        QTest::newRow("204 is an error body")
            << 204 << QByteArray() << QByteArray() << true << QStringLiteral("ServerCallException: , statusCode = 204");
        QTest::newRow("500 ServerException") << 500 << QByteArray("application/json") << serverExceptionBody << false
                                             << QStringLiteral("ServerException(message: x, errorType: 7)");
        // With status 200 the envelope is not looked at as an error. The body is parsed as a User,
        // and parsing stops at the missing id.
        QTest::newRow("200 ServerException on User") << 200 << QByteArray("application/json") << serverExceptionBody
                                                     << false << QStringLiteral("User.id: Expected an integer");
        QTest::newRow("401 HTML") << 401 << QByteArray("text/html") << QByteArray("<html>denied</html>") << false
                                  << QStringLiteral("ServerCallException: <html>denied</html>, statusCode = 401");
        // The class name alone is not enough. Without the "authorization." prefix the body is not
        // recognised and stays raw text in a ServerCallException; the next row differs only in the
        // prefix and gives the typed exception.
        QTest::newRow("unprefixed AuthException")
            << 400 << QByteArray("application/json")
            << QByteArray("{\"className\":\"AuthException\",\"data\":{\"message\":\"m\",\"errorType\":0}}") << false
            << QStringLiteral("ServerCallException: {\"className\":\"AuthException\"");
        QTest::newRow("prefixed AuthException")
            << 400 << QByteArray("application/json")
            << QByteArray(
                   "{\"className\":\"authorization.AuthException\",\"data\":{\"message\":\"m\",\"errorType\":0}}")
            << false << QStringLiteral("AuthException(message: m, errorType: 0)");
        // The bytes 0xFF and 0xFE can't occur in UTF-8, so the answer is refused for its encoding
        // although the quotes around them would make a JSON string.
        QTest::newRow("malformed UTF-8") << 200 << QByteArray("application/json") << QByteArray("\"\xff\xfe\"") << false
                                         << QStringLiteral("not valid UTF-8");
        QTest::newRow("200 not JSON on User")
            << 200 << QByteArray("text/html") << QByteArray("<p>") << false << QStringLiteral("Malformed JSON");
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, voidEndpoint);
        QFETCH(QString, expected);
        m_server->answer = {status, contentType, body};
        // The two endpoints have different result types; failureOf() reduces both to a text, so
        // one table serves them. The void one ignores a 200 body, the other must parse it.
        const QString failure = voidEndpoint ? failureOf(m_client->modules().auth.logout.call())
                                             : failureOf(m_client->modules().employee.me.call());
        if (expected.isEmpty())
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        else
            QVERIFY2(failure.contains(expected), qPrintable(failure));
        // At this level a 401 is still a plain ServerCallException. The providers turn it into
        // UnauthorizedException, as the last test shows.
        if (status == 401)
            QVERIFY(failure.contains(QLatin1String("ServerCallException")));
    }

    void refusedConnectionIsASocketError()
    {
        // The port is read before the server is deleted, because it is the only trace of an
        // address where nothing listens any more.
        const quint16 port = m_server->port();
        delete m_server;
        m_server = new FakeHttpServer; // keeps cleanup() simple; the old port is closed now
        Client client(QStringLiteral("http://127.0.0.1:%1/").arg(port), nullptr);
        QVERIFY_THROWS_EXCEPTION(SocketError, syncAwait(client.modules().employee.me.call()));
    }

    // The providers: the hook runs while the call is under way; every failure is an AppException.
    void providersThroughErrorHandler()
    {
        auto connectivity = std::make_shared<InternetConnectionManager>(std::make_unique<test::ScriptedConnectivity>());
        auto errors = std::make_shared<ErrorHandler>(connectivity);
        auto clientProvider =
            std::make_shared<ServerPodClientProvider>(m_server->baseUrl(QStringLiteral("/api")), m_key);
        // The provider was given "/api" without a slash at the end, and the client must end up
        // with "/api/", so that method names are appended below that path.
        QCOMPARE(clientProvider->client().baseUrl(), m_server->baseUrl(QStringLiteral("/api/")));
        ServerPodProvider provider(clientProvider, errors);
        ServerPodAuthProvider auth(clientProvider, errors);

        QStringList log;
        provider.setBeforeRequestHook(
            std::function<QCoro::Task<bool>()>([&log, this] { return slowHook(&log, m_server); }));
        m_server->answer.body = userBody;
        // Taken before the call, so the log is compared with a baseline and not with a fixed zero.
        const QString seen = QString::number(m_server->requests.size());
        QCOMPARE(syncAwait(provider.me()).lastNameEn, QStringLiteral("Lee"));
        // The call goes out only after the session check: a renewed token must be the one it carries.
        QCOMPARE(log, (QStringList{"hook started, requests seen: " + seen, "hook done, requests seen: " + seen}));

        // The same body gives two results. With 500 it is a server error and becomes
        // InternalServerException; with 200 it fails to parse as a User and becomes
        // UnknownAppException.
        m_server->answer = {500, "application/json", serverExceptionBody};
        QVERIFY_THROWS_EXCEPTION(InternalServerException, syncAwait(provider.employeeStatusesFilters()));
        m_server->answer = {200, "application/json", serverExceptionBody};
        QVERIFY_THROWS_EXCEPTION(UnknownAppException, syncAwait(provider.me()));
        m_server->answer = {401, "text/html", "<html/>"};
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException, syncAwait(auth.logout()));
        m_server->answer = {200, "text/plain", "whatever"};
        syncAwait(auth.logout()); // a void call ignores the body

        // This hook yields no value, while slowHook() yields a bool; the setter takes both kinds.
        // The server is still set to answer 200, so the UnauthorizedException below can only come
        // from the hook.
        provider.setBeforeRequestHook(ServerPodApiCore::BeforeRequestHook(&failingHook));
        QVERIFY_THROWS_EXCEPTION(UnauthorizedException, syncAwait(provider.me()));

        // A malformed address is refused in the constructor, before any call is made.
        QVERIFY_THROWS_EXCEPTION(FormatError, ServerPodClientProvider(QStringLiteral("not a url"), m_key));
    }
};

QTEST_GUILESS_MAIN(TestClientCalls)
#include "test_client_calls.moc"
