// The application server's endpoints over HTTP, as the client calls them.
#include "support/dev_server_process.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace corvane::test;

namespace {

QJsonObject page(int page, int count)
{
    return QJsonObject{{"page", page}, {"countPerPage", count}, {"filter", QJsonValue::Null}};
}

} // namespace

class TestDevserverEndpoints : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    SignedIn m_admin;
    SignedIn m_employee;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_admin = m_server.signIn(DevServerProcess::adminEmail, "ADMIN-TEST-PC");
        m_employee = m_server.signIn(DevServerProcess::employeeEmail, "EMPLOYEE-TEST-PC");
        QVERIFY(!m_admin.access.isEmpty());
        QVERIFY(!m_employee.access.isEmpty());
    }

    void login_answersTheRole()
    {
        QCOMPARE(m_admin.role, QJsonValue(1));
        QCOMPARE(m_employee.role, QJsonValue(0));
    }

    void me_answersTheSignedInUser()
    {
        const HttpResult r = m_server.call("employee.me", std::nullopt, m_employee.access);
        QCOMPARE(r.status, 200);
        const QJsonObject user = r.object();
        QCOMPARE(user.value("email").toString(), QString::fromLatin1(DevServerProcess::employeeEmail));
        for (const char *key : {"id", "hrmId", "firstNameRu", "firstNameEn", "lastNameRu", "lastNameEn", "createdAt",
                                "updatedAt", "jobPosition", "office", "department", "unit", "division",
                                "linkProfilePicture", "professionalLevel", "workFormat", "linkProfilePictureMini"})
            QVERIFY2(user.contains(QLatin1String(key)), key);
        QVERIFY(QDateTime::fromString(user.value("createdAt").toString(), Qt::ISODateWithMs).isValid());
    }

    void calls_withoutAValidKey_areUnauthorized_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonValue>("input");
        QTest::addColumn<QJsonValue>("auth");
        const QString forged = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIiwidHlwIjoiQmVhcmVyIn0.c2lnbmF0dXJl");
        const QJsonValue none = QJsonValue::Undefined;
        const struct
        {
            const char *endpoint;
            QJsonValue input;
        } calls[] = {{"employee.me", none},
                     {"devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}},
                     {"devices.deviceSessions", QJsonObject{{"deviceSessionId", 1}}},
                     {"devices.userSessions", QJsonObject{{"userId", 1}}},
                     {"employee.employeeStatuses", page(1, 20)},
                     {"employee.employeeStatusesFilters", none},
                     {"authorization.logout", none}};
        for (const auto &c : calls) {
            QTest::addRow("%s without key", c.endpoint) << c.endpoint << c.input << none;
            QTest::addRow("%s garbage key", c.endpoint) << c.endpoint << c.input << QJsonValue("not-a-token");
            QTest::addRow("%s forged key", c.endpoint) << c.endpoint << c.input << QJsonValue(forged);
            QTest::addRow("%s refresh token as key", c.endpoint)
                << c.endpoint << c.input << QJsonValue(m_admin.refresh);
        }
    }

    void calls_withoutAValidKey_areUnauthorized()
    {
        QFETCH(QString, endpoint);
        QFETCH(QJsonValue, input);
        QFETCH(QJsonValue, auth);
        const HttpResult r = m_server.call(endpoint, input.isUndefined() ? std::nullopt : std::optional(input),
                                           auth.isUndefined() ? std::nullopt : std::optional(auth.toString()));
        QCOMPARE(r.status, 401);
        QVERIFY(!r.object().value("message").toString().isEmpty());
    }

    void adminEndpoints_refuseAnEmployee_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonValue>("input");
        QTest::newRow("userSessions") << "devices.userSessions" << QJsonValue(QJsonObject{{"userId", 1}});
        QTest::newRow("employeeStatuses") << "employee.employeeStatuses" << QJsonValue(page(1, 20));
        QTest::newRow("employeeStatusesFilters") << "employee.employeeStatusesFilters" << QJsonValue();
    }

    void adminEndpoints_refuseAnEmployee()
    {
        QFETCH(QString, endpoint);
        QFETCH(QJsonValue, input);
        const HttpResult r =
            m_server.call(endpoint, input.isNull() ? std::nullopt : std::optional(input), m_employee.access);
        QCOMPARE(r.status, 400);
        QCOMPARE(r.object().value("className").toString(), QStringLiteral("ServerException"));
        QCOMPARE(r.object().value("data").toObject().value("errorType"), QJsonValue(0));
        // The same call is fine for an administrator.
        QCOMPARE(m_server.call(endpoint, input.isNull() ? std::nullopt : std::optional(input), m_admin.access).status,
                 200);
    }

    void unknownUser_isUserNotFound()
    {
        const QJsonObject tokens = m_server.control("tokens/issue", QJsonObject{{"userId", 987654}}).object();
        const HttpResult r = m_server.call("employee.me", std::nullopt, tokens.value("access_token").toString());
        QCOMPARE(r.status, 400);
        QCOMPARE(r.object().value("className").toString(), QStringLiteral("ServerException"));
        QCOMPARE(r.object().value("data").toObject().value("errorType"), QJsonValue(1));
        const HttpResult sessions =
            m_server.call("devices.userSessions", QJsonObject{{"userId", 987654}}, m_admin.access);
        QCOMPARE(sessions.object().value("data").toObject().value("errorType"), QJsonValue(1));
    }

    void myDevices_listsSeededAndRegisteredDevices()
    {
        const HttpResult r =
            m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 3 * 3600 * 1000}}, m_employee.access);
        QCOMPARE(r.status, 200);
        const QJsonArray list = r.json().toArray();
        QCOMPARE(list.size(), 4); // three seeded computers and the one that signed in
        QSet<int> systems;
        bool registered = false;
        for (const QJsonValue &v : list) {
            const QJsonObject status = v.toObject();
            const QJsonObject device = status.value("device").toObject();
            systems.insert(device.value("system").toInt());
            registered |= device.value("serialNumber").toString() == QLatin1String("EMPLOYEE-TEST-PC");
            QVERIFY(status.value("securityStatus").toInt() >= 0 && status.value("securityStatus").toInt() <= 2);
            QVERIFY(status.value("lastSessionSecurityStatus").toObject().contains("open"));
        }
        QVERIFY(registered);
        QCOMPARE(systems, (QSet<int>{0, 1, 2}));
    }

    void login_again_updatesTheDeviceInsteadOfAddingOne()
    {
        m_server.signIn(DevServerProcess::employeeEmail, "EMPLOYEE-TEST-PC");
        const QJsonArray list =
            m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, m_employee.access).json().toArray();
        QCOMPARE(list.size(), 4);
    }

    // A device's sessions go to its owner only; an administrator reads others' through
    // devices.userSessions.
    void deviceSessions_ofAnotherUsersDevice_isDeviceNotFound_data()
    {
        QTest::addColumn<bool>("adminAsks");
        QTest::newRow("employee asks for an administrator's device") << false;
        QTest::newRow("administrator asks for an employee's device") << true;
    }
    void deviceSessions_ofAnotherUsersDevice_isDeviceNotFound()
    {
        QFETCH(bool, adminAsks);
        const SignedIn &owner = adminAsks ? m_employee : m_admin;
        const SignedIn &asker = adminAsks ? m_admin : m_employee;
        const QJsonArray ownerDevices =
            m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, owner.access).json().toArray();
        const qint64 deviceId = ownerDevices.first().toObject().value("device").toObject().value("id").toInteger();
        const HttpResult r =
            m_server.call("devices.deviceSessions", QJsonObject{{"deviceSessionId", deviceId}}, asker.access);
        QCOMPARE(r.status, 400);
        QCOMPARE(r.object().value("data").toObject().value("errorType"), QJsonValue(6));
        QCOMPARE(
            m_server.call("devices.deviceSessions", QJsonObject{{"deviceSessionId", deviceId}}, owner.access).status,
            200);
    }

    // A demoted administrator is refused the administrator endpoints at once, and a refresh answers
    // the new role; promoted again, both come back.
    void role_changesWhatTheServerAllows()
    {
        const SignedIn admin = m_server.signIn(DevServerProcess::adminEmail, "ROLE-TEST-PC");
        const QJsonObject page1{{"page", 1}, {"countPerPage", 20}, {"filter", QJsonValue::Null}};
        auto statusesErrorType = [&] {
            return m_server.call("employee.employeeStatuses", page1, admin.access)
                .object()
                .value("data")
                .toObject()
                .value("errorType");
        };
        auto refreshedRole = [&] {
            const QJsonObject renewed = m_server
                                            .postForm("/auth/realms/orlenta-group/protocol/openid-connect/token",
                                                      {{"client_id", "orlenta-group-mobile"},
                                                       {"grant_type", "refresh_token"},
                                                       {"refresh_token", admin.refresh},
                                                       {"client_secret", m_server.clientSecret()}})
                                            .object();
            const QJsonObject input{{"access", renewed.value("access_token")},
                                    {"refresh", renewed.value("refresh_token")}};
            return m_server.call("authorization.refreshToken", input, admin.access).json();
        };

        const HttpResult demoted =
            m_server.control("role", QJsonObject{{"email", DevServerProcess::adminEmail}, {"role", "employee"}});
        QCOMPARE(demoted.status, 200);
        QCOMPARE(statusesErrorType(), QJsonValue(0));
        QCOMPARE(refreshedRole(), QJsonValue(0));

        QCOMPARE(
            m_server.control("role", QJsonObject{{"email", DevServerProcess::adminEmail}, {"role", "admin"}}).status,
            200);
        QCOMPARE(m_server.call("employee.employeeStatuses", page1, admin.access).status, 200);
        QCOMPARE(refreshedRole(), QJsonValue(1));
    }

    void role_refusesBadRequests_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown e-mail") << QJsonObject{{"email", "nobody@corvane.dev"}, {"role", "admin"}} << 404;
        QTest::newRow("unknown role") << QJsonObject{{"email", DevServerProcess::adminEmail}, {"role", "owner"}} << 400;
        QTest::newRow("no e-mail") << QJsonObject{{"role", "admin"}} << 400;
    }
    void role_refusesBadRequests()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QCOMPARE(m_server.control("role", body).status, status);
        QCOMPARE(m_server.call("employee.employeeStatusesFilters", std::nullopt, m_admin.access).status, 200);
    }

    void refreshToken_answersTheRoleOfTheNewPair()
    {
        const QJsonObject renewed = m_server
                                        .postForm("/auth/realms/orlenta-group/protocol/openid-connect/token",
                                                  {{"client_id", "orlenta-group-mobile"},
                                                   {"grant_type", "refresh_token"},
                                                   {"refresh_token", m_admin.refresh},
                                                   {"client_secret", m_server.clientSecret()}})
                                        .object();
        const QJsonObject input{{"access", renewed.value("access_token")}, {"refresh", renewed.value("refresh_token")}};
        const HttpResult r = m_server.call("authorization.refreshToken", input, m_admin.access);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json(), QJsonValue(1));
        // A pair whose halves belong to different sign-ins is refused.
        const QJsonObject mixed{{"access", renewed.value("access_token")}, {"refresh", m_employee.refresh}};
        QCOMPARE(m_server.call("authorization.refreshToken", mixed, std::nullopt).status, 401);
    }

    void login_refusesTokensNotIssuedHere()
    {
        const QJsonObject device{{"serialNumber", "X"}, {"udid", "u"}, {"model", "m"}, {"name", "n"}, {"system", 1}};
        const QJsonObject input{{"access", "forged"}, {"refresh", m_admin.refresh}, {"deviceInfo", device}};
        QCOMPARE(m_server.call("authorization.login", input, std::nullopt).status, 401);
    }

    void failNext_answersTheScriptedErrorOnce()
    {
        const QJsonObject error{{"className", "ServerException"},
                                {"data", QJsonObject{{"message", "x"}, {"errorType", 7}}}};
        QCOMPARE(
            m_server.control("fail-next", QJsonObject{{"endpoint", "employee.me"}, {"status", 500}, {"body", error}})
                .status,
            200);
        const HttpResult failed = m_server.call("employee.me", std::nullopt, m_admin.access);
        QCOMPARE(failed.status, 500);
        QCOMPARE(failed.object(), error);
        QCOMPARE(m_server.call("employee.me", std::nullopt, m_admin.access).status, 200);
    }

    void requestLog_recordsCallsWithoutTheirSecrets()
    {
        m_server.call("employee.me", std::nullopt, m_admin.access);
        const QJsonArray log = m_server.controlGet("requests").toArray();
        QVERIFY(!log.isEmpty());
        const QJsonObject last = log.last().toObject();
        QCOMPARE(last.value("endpoint").toString(), QStringLiteral("employee.me"));
        QCOMPARE(last.value("hasAuth").toBool(), true);
        QVERIFY(!QJsonDocument(log).toJson().contains(m_admin.access.toUtf8()));
    }

    void requestLog_keepsEachCallsInputWithoutTokens()
    {
        QCOMPARE(m_server.send("DELETE", QStringLiteral("/dev/requests"), {}).status, 200);
        const SignedIn admin = m_server.signIn(DevServerProcess::adminEmail, "LOG-TEST-PC");
        const QJsonObject filter{{"startDate", "2026-03-02T00:00:00.000Z"},
                                 {"endDate", QJsonValue::Null},
                                 {"departmentIds", QJsonArray{2, 4}},
                                 {"divisionIds", QJsonArray{}},
                                 {"unitIds", QJsonArray{}},
                                 {"jobPositionIds", QJsonArray{}},
                                 {"workFormatIds", QJsonArray{}},
                                 {"officeIds", QJsonArray{1}},
                                 {"sessionStatuses", QJsonArray{1, 2}}};
        const QJsonObject statuses{{"page", 2}, {"countPerPage", 20}, {"filter", filter}};
        QCOMPARE(m_server.call("employee.employeeStatuses", statuses, admin.access).status, 200);
        const QJsonObject tokens{{"access", admin.access}, {"refresh", admin.refresh}};
        m_server.call("authorization.refreshToken", tokens, std::nullopt);
        m_server.call("employee.me", std::nullopt, admin.access);

        QMap<QString, QJsonObject> byEndpoint;
        const QJsonArray log = m_server.controlGet("requests").toArray();
        for (const QJsonValue &entry : log)
            byEndpoint.insert(entry["endpoint"].toString(), entry.toObject());
        QCOMPARE(byEndpoint["employee.employeeStatuses"].value("input").toObject(), statuses);
        const QJsonObject login = byEndpoint["authorization.login"].value("input").toObject();
        QCOMPARE(login.value("access").toString(), QStringLiteral("(hidden)"));
        QCOMPARE(login.value("deviceInfo")["serialNumber"].toString(), QStringLiteral("LOG-TEST-PC"));
        QCOMPARE(byEndpoint["authorization.refreshToken"].value("input").toObject(),
                 (QJsonObject{{"access", "(hidden)"}, {"refresh", "(hidden)"}}));
        QVERIFY(!byEndpoint["employee.me"].contains("input"));
        const QByteArray text = QJsonDocument(log).toJson();
        QVERIFY(!text.contains(admin.access.toUtf8()));
        QVERIFY(!text.contains(admin.refresh.toUtf8()));
    }

    void logout_andExpiredKeys()
    {
        QCOMPARE(m_server.call("authorization.logout", std::nullopt, m_employee.access).status, 200);
        QCOMPARE(m_server.control("tokens/expire").status, 200);
        QCOMPARE(m_server.call("employee.me", std::nullopt, m_admin.access).status, 401);
        // Closing a session stays possible with a key that has run out.
        QCOMPARE(m_server.call("authorization.logout", std::nullopt, m_admin.access).status, 200);
        const SignedIn again = m_server.signIn(DevServerProcess::adminEmail, "ADMIN-TEST-PC");
        QCOMPARE(m_server.call("employee.me", std::nullopt, again.access).status, 200);
    }
};

QTEST_GUILESS_MAIN(TestDevserverEndpoints)
#include "test_devserver_endpoints.moc"
