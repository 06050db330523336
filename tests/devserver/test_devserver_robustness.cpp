// Malformed requests get a clear error and never take the server down.
#include "support/dev_server_process.h"

#include <QTcpSocket>
#include <QTest>

using namespace corvane::test;

// Starts one server process for the whole run, signs in an admin once, then sends broken input at
// four levels: JSON calls, token forms, raw socket bytes and control requests. The table-driven
// slots take their cases from the data slot of the same name, and the other slots list theirs
// inline. All slots share the server and the admin's key, so damage done by one case shows up in
// those after it. Qt Test runs slots in declaration order, so the slot that makes ordinary calls
// stands last and meets the server as the bad input left it.
class TestDevserverRobustness : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    SignedIn m_admin;

    // Wraps raw JSON members in an envelope with a valid key, so that a call is refused for its
    // input and not for its login. The argument has no outer braces and no trailing comma: `"x":1`
    // becomes `{"x":1,"auth":"<key>","method":"call"}`. It is pasted as text, without escaping, so
    // it must already be valid JSON.
    QByteArray body(const QByteArray &inputAndMore) const
    {
        return "{" + inputAndMore + ",\"auth\":\"" + m_admin.access.toUtf8() + "\",\"method\":\"call\"}";
    }

private slots:
    // Runs before the data slots too, which matters because body() reads the admin's key while
    // rows are being built.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_admin = m_server.signIn(DevServerProcess::adminEmail);
        // Ends the run on a failed login; otherwise the rows made by body() would carry an empty
        // key and no longer test their input.
        QVERIFY(!m_admin.access.isEmpty());
    }

    // A row holds the path, the raw body, the expected HTTP status and a word the error message
    // must contain. The first five rows carry no usable key and still expect 400, so the body and
    // its method have to be judged before the key.
    void malformedCalls_getAClearError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("not JSON") << "/employee.me" << QByteArray("{\"auth\": nope") << 400 << "not JSON";
        QTest::newRow("empty body") << "/employee.me" << QByteArray() << 400 << "not JSON";
        QTest::newRow("array body") << "/employee.me" << QByteArray("[1,2]") << 400 << "object";
        // The bytes 0xFF and 0xFE occur in no valid UTF-8 text, while the JSON around them is well
        // formed.
        QTest::newRow("bad UTF-8") << "/employee.me" << QByteArray("{\"auth\":\"\xff\xfe\"}") << 400 << "JSON";
        QTest::newRow("other method") << "/employee.me" << QByteArray("{\"method\":\"stream\"}") << 400 << "method";
        QTest::newRow("unknown endpoint") << "/devices.nothing" << body("\"input\":{}") << 404 << "devices.nothing";
        // This endpoint delivers its data over the WebSocket; an ordinary call to it is a 400, not
        // a 404, because the name is known.
        QTest::newRow("push-only endpoint") << "/devices.deviceStatus" << body("\"input\":{}") << 400 << "no calls";
        // A stray member keeps the envelope valid JSON while input is missing altogether.
        QTest::newRow("no input") << "/devices.myDevices" << body("\"x\":1") << 400 << "input";
        QTest::newRow("input is text") << "/devices.myDevices" << body("\"input\":\"x\"") << 400 << "input";
        QTest::newRow("offset is text") << "/devices.myDevices" << body("\"input\":{\"timeZoneOffset\":\"3h\"}") << 400
                                        << "timeZoneOffset";
        // 1.5 is a proper JSON number, so checking for a number is not enough: an id must also be
        // whole.
        QTest::newRow("fractional id") << "/devices.deviceSessions" << body("\"input\":{\"deviceSessionId\":1.5}")
                                       << 400 << "deviceSessionId";
        QTest::newRow("page zero") << "/employee.employeeStatuses" << body("\"input\":{\"page\":0}") << 400 << "page";
        QTest::newRow("page as text") << "/employee.employeeStatuses" << body("\"input\":{\"page\":\"1\"}") << 400
                                      << "page";
        QTest::newRow("huge page size") << "/employee.employeeStatuses" << body("\"input\":{\"countPerPage\":100000}")
                                        << 400 << "countPerPage";
        QTest::newRow("ids not a list") << "/employee.employeeStatuses"
                                        << body("\"input\":{\"filter\":{\"officeIds\":\"1\"}}") << 400 << "officeIds";
        QTest::newRow("ids of text") << "/employee.employeeStatuses"
                                     << body("\"input\":{\"filter\":{\"unitIds\":[\"a\"]}}") << 400 << "unitIds";
        // 7 has the right type and sits in a proper list; only its value is refused.
        QTest::newRow("status out of range")
            << "/employee.employeeStatuses" << body("\"input\":{\"filter\":{\"sessionStatuses\":[7]}}") << 400
            << "sessionStatuses";
        QTest::newRow("bad date") << "/devices.userSessions"
                                  << body("\"input\":{\"userId\":1,\"filter\":{\"startDate\":\"yesterday\"}}") << 400
                                  << "startDate";
        // Expects the same refusal as "3h" above: text in place of a number fails whatever it
        // says.
        QTest::newRow("SQL in a text") << "/devices.myDevices"
                                       << body("\"input\":{\"timeZoneOffset\":\"0); DROP TABLE users; --\"}") << 400
                                       << "timeZoneOffset";
        // A key of the wrong type counts as a failed login, hence 401 where a wrongly typed input
        // gets 400.
        QTest::newRow("key is a number") << "/employee.me" << QByteArray("{\"auth\":42,\"method\":\"call\"}") << 401
                                         << "auth";
        QTest::newRow("login without device")
            << "/authorization.login" << QByteArray("{\"input\":{\"access\":1},\"method\":\"call\"}") << 400
            << "access";
        // 100000 brackets are opened and none closed. A parser that recursed without a depth limit
        // could run out of stack here.
        QTest::newRow("deep nesting") << "/employee.me" << QByteArray(100000, '[') << 400 << "JSON";
    }

    void malformedCalls_getAClearError()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, payload);
        QFETCH(int, status);
        QFETCH(QString, mentions);
        const HttpResult r = m_server.post(path, payload);
        QCOMPARE(r.status, status);
        const QString message = r.object().value("message").toString();
        // A reply without a message member yields an empty string, which contains none of the
        // expected words, so a bare status code is not enough to pass.
        QVERIFY2(message.contains(mentions, Qt::CaseInsensitive), qPrintable(message));
        // Asked after each row, so that a crash is pinned to the request that caused it.
        QVERIFY(m_server.isRunning());
    }

    // The 3 MiB of padding (3145728 bytes) sit inside well-formed JSON, so syntax is no ground for
    // refusal. There is no key either: 413 instead of 401 means that size is judged first.
    void hugeBody_isRefused()
    {
        const QByteArray huge = "{\"pad\":\"" + QByteArray(3 * 1024 * 1024, 'x') + "\",\"method\":\"call\"}";
        const HttpResult r = m_server.post("/employee.me", huge);
        QCOMPARE(r.status, 413);
        QVERIFY(m_server.isRunning());
    }

    // 405 stands for a known path with the wrong verb, 404 for an unknown path. The WebSocket path
    // accepts GET but needs an upgrade, so a plain GET there is a 400.
    void wrongVerbs_areRefused_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("GET endpoint") << QByteArray("GET") << "/employee.me" << 405;
        QTest::newRow("PUT endpoint") << QByteArray("PUT") << "/employee.me" << 405;
        QTest::newRow("GET token") << QByteArray("GET") << "/auth/realms/orlenta-group/protocol/openid-connect/token"
                                   << 405;
        QTest::newRow("GET websocket without upgrade") << QByteArray("GET") << "/websocket" << 400;
        QTest::newRow("unknown control route") << QByteArray("POST") << "/dev/nothing" << 404;
        QTest::newRow("root") << QByteArray("GET") << "/" << 404;
    }

    void wrongVerbs_areRefused()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(int, status);
        QCOMPARE(m_server.send(verb, path, QByteArray()).status, status);
    }

    // The token endpoint reports failures in OAuth's error member, where the calls above use
    // message.
    void malformedForms_areOAuthErrors()
    {
        const QString path = QStringLiteral("/auth/realms/orlenta-group/protocol/openid-connect/token");
        // The body is valid JSON, but OAuth token requests are form encoded, so the content type
        // alone makes it invalid.
        HttpResult r = m_server.post(path, "{\"grant_type\":\"refresh_token\"}", "application/json");
        QCOMPARE(r.status, 400);
        QCOMPARE(r.object().value("error").toString(), QStringLiteral("invalid_request"));
        // OAuth forbids repeating a parameter; neither client_id may quietly win.
        r = m_server.post(path, "client_id=a&client_id=b", "application/x-www-form-urlencoded");
        QCOMPARE(r.object().value("error").toString(), QStringLiteral("invalid_request"));
        // With broken percent escapes and empty pairs, the form may be judged malformed (400) or
        // lacking a known client (401); either is a clear refusal.
        r = m_server.post(path, "%%%=%zz&&==", "application/x-www-form-urlencoded");
        QVERIFY(r.status == 400 || r.status == 401);
        // 5000 separators hold no parameter at all, so this is an empty form despite its length.
        r = m_server.post("/token", QByteArray(5000, '&'), "application/x-www-form-urlencoded");
        QCOMPARE(r.status, 401);
    }

    // These bytes go through a bare socket, since an HTTP client would not produce them.
    void brokenHttp_dropsOnlyThatConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage line") << QByteArray("GARBAGE\r\n\r\n");
        QTest::newRow("binary") << QByteArray(4096, '\x01');
        // 500 bytes are announced and one is sent, so the server is still waiting for 499 when the
        // connection goes away.
        QTest::newRow("truncated body") << QByteArray(
            "POST /employee.me HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n{");
        QTest::newRow("bad content length") << QByteArray("POST /employee.me HTTP/1.1\r\nContent-Length: -5\r\n\r\n");
        // The Sec-WebSocket-Key header that the handshake requires is left out.
        QTest::newRow("upgrade to nothing") << QByteArray("GET /websocket?auth=x HTTP/1.1\r\nUpgrade: websocket\r\n"
                                                          "Connection: Upgrade\r\n\r\n");
    }

    void brokenHttp_dropsOnlyThatConnection()
    {
        QFETCH(QByteArray, bytes);
        {
            // The inner block destroys this socket before the follow-up call is made.
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_server.port());
            QVERIFY(socket.waitForConnected(5000));
            socket.write(bytes);
            socket.waitForBytesWritten(5000);
            // The result is ignored because not every row need get an answer, as with the
            // truncated body; the half second gives the server time to read the bytes.
            socket.waitForReadyRead(500);
            socket.abort();
        }
        QVERIFY(m_server.isRunning());
        // A process can run and yet no longer serve, so an ordinary call on another connection has
        // to succeed as well.
        QCOMPARE(m_server.call("employee.me", std::nullopt, m_admin.access).status, 200);
    }

    void controlApi_refusesBadScripts()
    {
        QCOMPARE(m_server.control("fail-next", QJsonObject{{"endpoint", "nope"}, {"status", 500}}).status, 400);
        QCOMPARE(m_server.control("fail-next", QJsonObject{{"endpoint", "employee.me"}, {"status", 42}}).status, 400);
        // A well-formed request for a device that does not exist is a 404; the next one has a
        // wrongly typed ip and is a 400.
        QCOMPARE(m_server.control("status", QJsonObject{{"deviceId", 999999}, {"ip", "1.2.3.4"}}).status, 404);
        QCOMPARE(m_server.control("status", QJsonObject{{"deviceId", 1}, {"ip", 5}}).status, 400);
        QCOMPARE(m_server.control("tokens/lifetimes", QJsonObject{{"accessLifetime", -1}}).status, 400);
        QCOMPARE(m_server.post("/dev/status", "not json").status, 400);
        // What a web page could send without a preflight is refused.
        QCOMPARE(m_server.post("/dev/tokens/expire", "{}", "text/plain").status, 415);
        QCOMPARE(m_server.post("/dev/tokens/expire", "", "application/x-www-form-urlencoded").status, 415);
        // A page on a rebound host name is refused as well.
        QTcpSocket socket;
        // A bare socket lets the test set the Host header freely while still connecting to the
        // local machine. The JSON content type matters: without it the 415 checked above could
        // hide the Host check.
        socket.connectToHost(QHostAddress::LocalHost, m_server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /dev/tokens/expire HTTP/1.1\r\nHost: evil.example:80\r\nContent-Type: application/json\r\n"
                     "Content-Length: 2\r\n\r\n{}");
        QVERIFY(socket.waitForReadyRead(5000));
        QVERIFY(socket.readLine().startsWith("HTTP/1.1 403"));
    }

    void server_stillAnswersAfterwards()
    {
        QVERIFY(m_server.isRunning());
        // Uses the key from initTestCase, so the login must have outlived all the refused
        // requests.
        const HttpResult r = m_server.call("employee.me", std::nullopt, m_admin.access);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.object().value("email").toString(), QString::fromLatin1(DevServerProcess::adminEmail));
        const HttpResult statuses =
            m_server.call("employee.employeeStatuses", QJsonObject{{"page", 1}, {"countPerPage", 20}}, m_admin.access);
        // totalCount covers the whole list and not the page: 60 employees at 20 a page. It depends
        // on the server's test data and changes with it.
        QCOMPARE(statuses.object().value("paginationData").toObject().value("totalCount").toInt(), 60);
    }
};

QTEST_GUILESS_MAIN(TestDevserverRobustness)
#include "test_devserver_robustness.moc"
